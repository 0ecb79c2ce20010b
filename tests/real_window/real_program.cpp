/*
 * Sets up a database with constants, five chemicals, two analyses and one site chemical for
 * analysis 1, then starts the whole program and requires its main window to be active. Helpers
 * find open forms by name, send keys and clicks through QTest to whatever holds the focus, and
 * read committed values back. BoxAnswer polls every 10 ms for a visible modal message box whose
 * native window last took X input focus. It hands the first such box to its callback, and clicks
 * the first button of any later one while recording its text. Its destructor fails the test if any
 * later box appeared.
 */
#include "real_program.h"

#include "core/constants_fixture.h"
#include "platform/ui/forms.h"
#include "ui/quiet_settings.h"
#include "ui/whole_program.h"

#include <QApplication>
#include <QTest>

#include <xcb/xcb.h>

namespace {

// Every row shares MW and CARCNON. MCL is derived from daf: 2.5 gives 0.0025.
QVariantMap chemical(const QString& name, const QString& cas, int organic, double daf)
{
    return {{"CHEMNAME", name}, {"CHEMCAS", cas},    {"ORGANIC", organic}, {"DAFLF", daf},
            {"DAFSI", daf},     {"MCL", daf / 1000}, {"MW", 92.14},        {"CARCNON", "Carcinogen"}};
}

}   // namespace

void RealProgram::SetUp()
{
    ASSERT_TRUE(m_settings.isValid());
    ASSERT_TRUE(useQuietSettings(m_settings.path()));
    db.insert(QStringLiteral("CONSTNTS"), constantsRow());
    for (const QVariantMap& row :
         {chemical("Toluene", "108-88-3", 1, 2.5), chemical("Benzene", "71-43-2", 1, 5.5),
          chemical("Tetrachloroethylene", "127-18-4", 1, 4), chemical("Mercury", "7439-97-6", 0, 11),
          chemical("Trichloroethylene", "79-01-6", 1, 3)})
        db.insert(QStringLiteral("COCS"), row);
    db.insertAnalysis(1, QStringLiteral("Mill Creek"));
    db.insertAnalysis(2, QStringLiteral("Foundry sand"));
    QVariantMap benzene = chemical("Benzene", "71-43-2", 1, 5.5);
    // The site row adds the analysis key and concentration columns to the plain chemical fields.
    benzene.insert({{"SITEKEY", 1}, {"TCLPCONC", 0.5}, {"TOTCONC", 12.0}, {"DLTCLP", false}, {"DLTOTAL", false}});
    db.insert(QStringLiteral("SITECOCS"), benzene);

    m_main = startWholeProgram(db.state);
    // Keyboard tests send keys to the focus widget or active window, so the program must start
    // active.
    ASSERT_TRUE(m_main && m_main->isActiveWindow());
}

void RealProgram::TearDown()
{
    endWholeProgram(m_main);
}

frmSiteWMU* RealProgram::site()
{
    return static_cast<frmSiteWMU*>(Forms::find(QStringLiteral("frmSiteWMU")));
}

frmSiteCOCs* RealProgram::cocs()
{
    return static_cast<frmSiteCOCs*>(Forms::find(QStringLiteral("frmSiteCOCs")));
}

void RealProgram::openByDoubleClick(const QString& rootKey)
{
    KeyedTree& tree = *main().trvAnalysis;
    // The single click selects the item before the double click opens it. A failed ASSERT here
    // returns only from this helper.
    const QPoint at = tree.visualItemRect(tree.node(rootKey)).center();
    click(tree.viewport(), at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(QTest::qWaitFor([] { return cocs() && cocs()->isVisible(); }));
}

void RealProgram::chooseWindow(const FormWindow& window)
{
    // Emitting aboutToShow lets the menu rebuild its window entries without opening it. Menu text
    // doubles an ampersand to show it literally, so "&&" is undone before comparing titles. Every
    // entry that matches is triggered.
    emit main().mnuWindow->aboutToShow();
    for (QAction* entry : main().mnuWindow->actions())
        if (entry->text().replace(QStringLiteral("&&"), QStringLiteral("&")) == window.frame()->windowTitle())
            entry->trigger();
}

bool RealProgram::waitForFocus(const QWidget* widget)
{
    // A null widget fails at once; otherwise this waits for QTest's default timeout.
    return widget && QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
}

void RealProgram::typeKeys(const QString& text)
{
    // One character at a time, re-reading the focus each time, so a focus move caused mid-text is
    // followed.
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "nothing holds the focus";
        QTest::keyClicks(focus, QString(c));
    }
}

void RealProgram::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With no control focused the key goes to the active window itself.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(focus, nullptr) << "no window is active";
    QTest::keyClick(focus, key, modifiers);
}

void RealProgram::click(QWidget* widget, QPoint at)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, at);
}

QVariant RealProgram::storedValue(const QString& sql)
{
    // A new read-only connection per call. On failure a non-fatal failure is recorded and an
    // invalid QVariant returned.
    Result<std::unique_ptr<Connection>> conn = Connection::open(db.path(), Connection::Mode::ReadOnly);
    EXPECT_TRUE(conn.ok());
    if (!conn)
        return {};
    Result<QVariant> value = (*conn)->scalar(sql);
    EXPECT_TRUE(value.ok());
    return value.ok() ? *value : QVariant();
}

BoxAnswer::BoxAnswer(std::function<void(QMessageBox&)> answer) : m_answer(std::move(answer))
{
    // Application-wide count of live BoxAnswer objects, lowered again in the destructor.
    qApp->setProperty("boxAnswers", qApp->property("boxAnswers").toInt() + 1);
    m_poll.setInterval(10);
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Waits until the window manager has focused this very box, so keys sent by the callback
        // reach it.
        if (!box || !box->isVisible() || box->winId() != m_focused)
            return;
        // Only the first box goes to the callback; later ones are closed and kept as unexpected.
        if (!m_text.isEmpty()) {
            m_later << box->text();
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
            return;
        }
        m_text = box->text();
        m_answer(*box);
    });
    m_poll.start();
    qApp->installNativeEventFilter(this);
}

BoxAnswer::~BoxAnswer()
{
    qApp->setProperty("boxAnswers", qApp->property("boxAnswers").toInt() - 1);
    EXPECT_TRUE(m_later.isEmpty()) << "unexpected messages: " << qPrintable(m_later.join(QStringLiteral(" | ")));
}

bool BoxAnswer::nativeEventFilter(const QByteArray& type, void* message, qintptr*)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // Masking bit 0x80, the flag of sent events, treats sent focus-in events like real ones.
    if (type == "xcb_generic_event_t" && (event->response_type & ~0x80) == XCB_FOCUS_IN) {
        const auto* focusIn = static_cast<const xcb_focus_in_event_t*>(message);
        // Sent to the window under the pointer while the focus is elsewhere.
        if (focusIn->detail != XCB_NOTIFY_DETAIL_POINTER)
            m_focused = focusIn->event;
    }
    // Never consumes the event, so Qt still handles every focus change.
    return false;
}
