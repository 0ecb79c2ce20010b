/*
 * MsgBox() forwards to service(), which passes g_service (set through setMessageService()) and the
 * dialog service to installedService() to get the service that answers. The dialog service builds
 * a QuestionBox from the style bits: the low three bits choose the buttons, the bits under 0x70
 * choose the icon, and the default-button flags pick which listed button is the default. It
 * returns the answer constant of the button that was clicked. generalErrorText() and
 * showGeneralError() format an Error's description and number into such a box.
 */
#include "platform/ui/message_box.h"

#include "platform/ui/service_slot.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcutEvent>

namespace {

// A box whose question guards typed input: with Yes and No and no Cancel it has no neutral
// answer, so Escape and the close button leave it open until a button is chosen. A button's
// letter, alone or with Alt, answers at once as Enter does, without the pressed look that would
// keep the box open a moment: the keys typed next go to the window beneath.
class QuestionBox : public QMessageBox {
public:
    QuestionBox(QWidget* parent, bool dismissable) : QMessageBox(parent), m_dismissable(dismissable) {}

    // The filter sees the button's Shortcut event, raised by its mnemonic with Alt.
    void answerByLetter(QAbstractButton* button) { button->installEventFilter(this); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // When the box is not dismissable, Escape is swallowed.
        if (!m_dismissable && event->matches(QKeySequence::Cancel))
            return;
        // An unmodified key equal to the key of a button's shortcut clicks it; a button whose
        // shortcut is Alt+Y answers to Y alone.
        if (!(event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier)))
            for (QAbstractButton* button : buttons())
                if (!button->shortcut().isEmpty() && button->shortcut()[0].key() == event->key()) {
                    button->click();
                    return;
                }
        QMessageBox::keyPressEvent(event);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Ambiguous shortcuts keep Qt's default handling.
        if (event->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(event)->isAmbiguous())
            return QMessageBox::eventFilter(watched, event);
        // This is a plain click, without the animated click the button would otherwise perform for
        // its shortcut, and the event is consumed.
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
    void closeEvent(QCloseEvent* event) override
    {
        // The title bar's close button does nothing until a button is chosen.
        if (!m_dismissable) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool m_dismissable;
};

class DialogMessageService : public MessageService {
public:
    int show(const QString& text, int style, const QString& title) override
    {
        // Only a box with exactly Yes and No is not dismissable.
        QuestionBox box(QApplication::activeWindow(), (style & 0x7) != vbYesNo);
        box.setWindowTitle(title);
        box.setText(text);
        // An icon value other than the four listed leaves the box without an icon.
        switch (style & 0x70) {
        case vbCritical:
            box.setIcon(QMessageBox::Critical);
            break;
        case vbQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case vbExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case vbInformation:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
        }
        struct Button {
            QMessageBox::StandardButton button;
            int answer;
        };
        std::vector<Button> buttons;
        // The order of this list is the order the buttons are added in and the order the
        // default-button index counts in.
        switch (style & 0x7) {
        case vbOKCancel:
            buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
            break;
        case vbRetryCancel:
            buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
            break;
        default:
            buttons = {{QMessageBox::Ok, vbOK}};
            break;
        }
        for (const Button& b : buttons)
            box.answerByLetter(box.addButton(b.button));
        // The third-button flag is tested first. An index past the list, such as the third on
        // OK/Cancel, sets no default here.
        const size_t defaultIndex = (style & vbDefaultButton3) ? 2 : (style & vbDefaultButton2) ? 1 : 0;
        if (defaultIndex < buttons.size())
            box.setDefaultButton(buttons[defaultIndex].button);
        box.exec();
        // A box closed without a button has no clicked button, so it matches none of the listed
        // ones.
        const auto clicked = box.standardButton(box.clickedButton());
        for (const Button& b : buttons)
            if (b.button == clicked)
                return b.answer;
        // Closed without a button: the answer of Cancel where there is one, else of the only button.
        for (const Button& b : buttons)
            if (b.answer == vbCancel)
                return vbCancel;
        // With no Cancel this is the last listed button, for example Ignore for
        // Abort/Retry/Ignore, or OK when it is the only one.
        return buttons.back().answer;
    }
};

// Null until setMessageService() installs one.
MessageService* g_service = nullptr;

MessageService& service()
{
    return installedService(g_service, messageBoxService(), "message box");
}

}   // namespace

MessageService& messageBoxService()
{
    // A function-local static, built on the first call and shared by every later one.
    static DialogMessageService dialogs;
    return dialogs;
}

MessageService* setMessageService(MessageService* s)
{
    // The previous service is returned so that a caller can put it back.
    MessageService* previous = g_service;
    g_service = s;
    return previous;
}

int MsgBox(const QString& text, int style, const QString& title)
{
    return service().show(text, style, title);
}

QString generalErrorText(const Error& error)
{
    // The description and the error number appear on separate lines.
    return QStringLiteral("The program experienced the following error: ") + error.description
           + QStringLiteral("\r\nError Number: ") + QString::number(error.number);
}

void showGeneralError(const Error& error, const QString& title)
{
    MsgBox(generalErrorText(error), vbInformation, title);
}
