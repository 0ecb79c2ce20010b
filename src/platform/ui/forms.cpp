#include "platform/ui/forms.h"

#include "platform/ui/data_grid.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wheel_focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace {
QPointer<QMdiArea> g_area;

// What a child window's frame holds: the window, scrolled when the frame is smaller than the
// window's minimum size. The frame shows the window's caption and closes through the window.
class FormContent : public QScrollArea {
public:
    explicit FormContent(FormWindow* form)
    {
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        setWidgetResizable(true);
        setWidget(form);
        setWindowTitle(form->windowTitle());
        form->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::WindowTitleChange)
            setWindowTitle(widget()->windowTitle());
        return QScrollArea::eventFilter(watched, event);
    }

    void closeEvent(QCloseEvent* event) override { event->setAccepted(!widget() || widget()->close()); }
};

// Scrolls as little as needs be for `shown` (in the viewport's coordinates) to show, its
// top-left corner first where it does not fit.
void scrollToShow(QAbstractScrollArea& view, const QRect& shown)
{
    const auto scroll = [](QScrollBar* bar, int low, int high, int end) {
        if (low < 0 || high > end)
            bar->setValue(bar->value() + (low < 0 ? low : std::min(low, high - end)));
    };
    scroll(view.horizontalScrollBar(), shown.left(), shown.right(), view.viewport()->width() - 1);
    scroll(view.verticalScrollBar(), shown.top(), shown.bottom(), view.viewport()->height() - 1);
}

// The control with the labels that the windows place on its row, to its left.
QRect withLabels(const QWidget& control)
{
    const QRect box = control.geometry();
    QRect shown = box;
    for (const QLabel* label : control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = label->geometry();
        if (!label->isHidden() && r.right() < box.left() && r.center().y() >= box.top()
            && r.center().y() <= box.bottom())
            shown |= r;
    }
    return shown.translated(-box.topLeft());
}

// The outermost item view that holds `w` (or is it) within its window; nullptr for none.
QAbstractItemView* outerItemView(QWidget* w)
{
    QAbstractItemView* outer = nullptr;
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            outer = view;
    return outer;
}

// Scrolls the frame's content, then the area, as little as shows `shown` (in `at`'s coordinates).
void showInArea(QMdiSubWindow& frame, const QWidget& at, const QRect& shown)
{
    for (QAbstractScrollArea* view :
         std::initializer_list<QAbstractScrollArea*>{static_cast<QScrollArea*>(frame.widget()), frame.mdiArea()})
        scrollToShow(*view, QRect(at.mapTo(view->viewport(), shown.topLeft()), shown.size()));
}

bool g_activating = false;   // an activation of ours is under way: the frame's signals add nothing
int g_arranging = 0;         // window work is under way: the focus that it moves is no one's choice

class Arranging {
public:
    Arranging() { ++g_arranging; }
    ~Arranging() { --g_arranging; }
    Arranging(const Arranging&) = delete;
    Arranging& operator=(const Arranging&) = delete;
};

// When a question, message or dialog closes, the window that it was asked over becomes the active
// one again where it is still shown, else the main window: the window system may leave none.
class ActivationReturn : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow() && window->isModal())
            QMetaObject::invokeMethod(
                this, [owner = QPointer<QWidget>(window->parentWidget())] { returnActivation(owner); },
                Qt::QueuedConnection);
        return false;
    }

private:
    static void returnActivation(const QPointer<QWidget>& owner)
    {
        QWidget* target = QApplication::activeModalWidget();
        if (!target && owner && owner->isVisible())
            target = owner->window();
        if (!target && g_area)
            target = g_area->window();
        if (target && target->isVisible() && QApplication::activeWindow() != target)
            target->activateWindow();
    }
};

}   // namespace

// A child window's frame. When the active one closes, the one active before it that is shown
// takes the activation as every route does (maximised where this one was, which is still shown),
// with the control that it remembered before the close moved the focus. Its window menu holds the
// original platform's commands, Escape putting back a window being moved or sized by the keys.
class FormFrame : public QMdiSubWindow {
public:
    FormFrame()
    {
        QMenu* menu = systemMenu();
        for (QAction* item : menu->actions()) {
            if (item->isCheckable())   // stay on top: not a command of this program
                menu->removeAction(item);
            else if (item->text() == QLatin1String("&Close"))
                item->setText(QStringLiteral("&Close\tCtrl+F4"));
            else if (item->text() == QLatin1String("&Move") || item->text() == QLatin1String("&Size"))
                connect(item, &QAction::triggered, this, [this] { m_placedBefore = geometry(); });
        }
        connect(menu->addAction(QStringLiteral("Nex&t\tCtrl+F6")), &QAction::triggered, this,
                [] { Forms::stepChildWindow(true); });
    }

protected:
    void changeEvent(QEvent* event) override
    {
        // The area hides, shows and activates the frame as its state changes, and moves the focus.
        const Arranging arranging;
        QMdiSubWindow::changeEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const std::optional<QRect> before = m_placedBefore;
        const int key = event->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)
            m_placedBefore.reset();
        QMdiSubWindow::keyPressEvent(event);
        if (before && key == Qt::Key_Escape)
            setGeometry(*before);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        m_placedBefore.reset();
        QMdiSubWindow::mouseReleaseEvent(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        QMdiArea* area = mdiArea();
        QPointer<FormWindow> next;
        if (area && area->activeSubWindow() == this) {
            const QList<QMdiSubWindow*> before = area->subWindowList(QMdiArea::ActivationHistoryOrder);
            const auto shown = std::find_if(before.crbegin(), before.crend(),
                                            [this](const QMdiSubWindow* w) { return w != this && w->isVisible(); });
            next = shown == before.crend() ? nullptr : FormWindow::inFrame(*shown);
        }
        const QPointer<QWidget> control = next ? next->rememberedControl() : nullptr;
        QMdiSubWindow::closeEvent(event);
        if (!event->isAccepted() || !next || next->frame()->isHidden())
            return;
        next->takeActivation(control, FormWindow::Restore | FormWindow::IntoView);
    }

private:
    std::optional<QRect> m_placedBefore;   // while the keys move or size the frame
};

FormWindow::FormWindow(QWidget* parent) : QWidget(parent) {}

QWidget* FormWindow::frame() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w))
            return sub;
    return const_cast<FormWindow*>(this);
}

FormWindow* FormWindow::inFrame(const QMdiSubWindow* frame)
{
    const auto* content = frame ? qobject_cast<const QScrollArea*>(frame->widget()) : nullptr;
    return content ? qobject_cast<FormWindow*>(content->widget()) : nullptr;
}

int FormWindow::leftTwips() const
{
    return int(std::lround(pxToTwips(frame()->x())));
}
int FormWindow::topTwips() const
{
    return int(std::lround(pxToTwips(frame()->y())));
}
int FormWindow::widthTwips() const
{
    return int(std::lround(pxToTwips(frame()->width())));
}
int FormWindow::heightTwips() const
{
    return int(std::lround(pxToTwips(frame()->height())));
}

void FormWindow::moveTwips(double left, double top)
{
    frame()->move(twipsToPx(left), twipsToPx(top));
}

void FormWindow::resizeTwips(double width, double height)
{
    frame()->resize(twipsToPx(width), twipsToPx(height));
}

int FormWindow::windowStateCode() const
{
    if (m_hiddenState && frame()->isHidden())
        return *m_hiddenState;
    const Qt::WindowStates s = frame()->windowState();
    if (s & Qt::WindowMinimized)
        return vbMinimized;
    if (s & Qt::WindowMaximized)
        return vbMaximized;
    return vbNormal;
}

void FormWindow::setWindowStateCode(int state)
{
    const Arranging arranging;
    QWidget* f = frame();
    // A hidden child window takes the state when it is shown: the area shows a sub-window whose
    // state changes, and restores every maximised one when another one shows.
    if (qobject_cast<QMdiSubWindow*>(f) && f->isHidden()) {
        m_hiddenState = state;
        return;
    }
    // Any other hidden window takes the state and stays hidden until it is shown.
    const bool hidden = !f->isVisible();
    // Minimising a child window ends the area's maximised display, as in an MDI frame: the
    // area would otherwise maximise the next window it activates.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(f); sub && sub->mdiArea() && state == vbMinimized)
        for (QMdiSubWindow* other : sub->mdiArea()->subWindowList())
            if (other->isMaximized())
                other->showNormal();
    // Only the minimised and maximised flags change: dropping the active flag of a sub-window
    // would count as a change of state and resize it.
    Qt::WindowStates states = f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == vbMinimized)
        states |= Qt::WindowMinimized;
    else if (state == vbMaximized)
        states |= Qt::WindowMaximized;
    f->setWindowState(states);
    if (hidden)
        f->hide();
}

bool FormWindow::showForm()
{
    QWidget* f = frame();
    if (!Forms::mayActivate(f))
        return false;
    {
        const Arranging arranging;
        if (f != this)
            show();
        f->show();
    }
    if (const std::optional<int> state = std::exchange(m_hiddenState, std::nullopt))
        setWindowStateCode(*state);
    // A command that shows a window places it itself: the area is not scrolled under the windows
    // that it places one by one, and follows the focus once the command is done.
    if (f == this)
        raise();
    else
        takeActivation(rememberedControl(), Restore);
    return true;
}

bool FormWindow::activate()
{
    if (!Forms::mayActivate(frame()))
        return false;
    takeActivation(rememberedControl(), Restore | IntoView);
    return true;
}

void FormWindow::takeActivation(QWidget* control, int how)
{
    auto* sub = qobject_cast<QMdiSubWindow*>(frame());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || sub->isHidden())
        return;
    const bool nested = std::exchange(g_activating, true);
    {
        const Arranging arranging;
        if ((how & Restore) && sub->isMinimized()) {
            const QList<QMdiSubWindow*> shown = area->subWindowList();
            const bool maximised = std::any_of(shown.begin(), shown.end(), [sub](const QMdiSubWindow* w) {
                return w != sub && w->isVisible() && w->isMaximized();
            });
            maximised ? sub->showMaximized() : sub->showNormal();
        }
        sub->raise();
        area->setActiveSubWindow(sub);
    }
    // Its top-left corner first; where it does not fit, the focused control then comes into view.
    if (how & IntoView)
        scrollToShow(*area, sub->geometry());
    if (control && !sub->isMinimized())
        control->setFocus(Qt::OtherFocusReason);
    if (how)
        scheduleFollowFocus();
    g_activating = nested;
}

QWidget* FormWindow::rememberedControl() const
{
    const auto takesFocus = [this](const QWidget* w) {
        return w && isAncestorOf(w) && w->isVisibleTo(this) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus);
    };
    // A value being typed in a grid's cell stays open.
    if (auto* grid = qobject_cast<DataGrid*>(m_lastFocus.data()); grid && takesFocus(grid) && grid->cellEditor())
        return grid->cellEditor();
    if (takesFocus(m_lastFocus))
        return m_lastFocus;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (takesFocus(w))
            return w;
    return nullptr;
}

void FormWindow::bringForwardToCorrect(QWidget* control)
{
    m_lastFocus = control;
    if (!showForm())
        return;
    auto* list = qobject_cast<QComboBox*>(control);
    if (QLineEdit* line = list ? list->lineEdit() : qobject_cast<QLineEdit*>(control))
        line->selectAll();
    // The part to show: the control with the labels on its row, or a grid's current cell; in the
    // window's own content where it scrolls, and in the area.
    const QWidget* at = control;
    QRect shown = withLabels(*control);
    if (auto* view = qobject_cast<QAbstractItemView*>(control); view && view->currentIndex().isValid()) {
        view->scrollTo(view->currentIndex());
        at = view->viewport();
        shown = view->visualRect(view->currentIndex()).intersected(at->rect());
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame()))
        showInArea(*sub, *at, shown);
}

void FormWindow::hideForm()
{
    const Arranging arranging;
    QWidget* f = frame();
    if (qobject_cast<QMdiSubWindow*>(f) && f->isVisible()) {
        m_hiddenState = windowStateCode();
        f->setWindowState(f->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    }
    f->hide();
}

bool FormWindow::unload()
{
    if (m_unloaded)
        return true;
    const Arranging arranging;
    // The area would make another window the active one when a hidden window goes.
    auto* sub = qobject_cast<QMdiSubWindow*>(frame());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    const QPointer<QMdiSubWindow> active = area && sub->isHidden() ? area->activeSubWindow() : nullptr;
    const bool closed = frame()->close();
    if (FormWindow* form = FormWindow::inFrame(active); form && active != sub && area->activeSubWindow() != active)
        form->activate();
    return closed;
}

void FormWindow::noteFocus(QWidget* old, QWidget* now)
{
    if (!now || !isAncestorOf(now))
        return;
    QAbstractItemView* grid = outerItemView(now);
    if (grid)
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, &FormWindow::scheduleFollowFocus,
                Qt::UniqueConnection);
    scheduleFollowFocus();
    // Window work, and a control of the main window hidden with the focus, hand it on: no choice
    // of anyone's. A cell's editor that closes as the focus leaves it is the user's move. A question
    // or dialog that closes hands the focus back.
    const QAbstractItemView* oldGrid = old ? outerItemView(old) : nullptr;
    const bool handedOn = old && !old->isVisible() && old->window() == window() && (!oldGrid || oldGrid == old);
    if (g_arranging > 0 || handedOn)
        return;
    // A cell's editor closes when the focus leaves it: its grid takes the focus back.
    m_lastFocus = grid ? grid : now;
}

void FormWindow::scheduleFollowFocus()
{
    // A click moves nothing under the pointer.
    if (QGuiApplication::mouseButtons() != Qt::NoButton || std::exchange(m_followPending, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_followPending = false;
            followFocus();
        },
        Qt::QueuedConnection);
}

void FormWindow::followFocus()
{
    auto* sub = qobject_cast<QMdiSubWindow*>(frame());
    QWidget* focus = QApplication::focusWidget();
    if (!sub || !sub->mdiArea() || sub->mdiArea()->activeSubWindow() != sub || sub->isMinimized() || !focus
        || !isAncestorOf(focus))
        return;
    const QWidget* at = focus;
    QRect shown = focus->rect();
    if (QAbstractItemView* grid = outerItemView(focus); grid && grid->currentIndex().isValid()) {
        const QRect cell = grid->visualRect(grid->currentIndex()).intersected(grid->viewport()->rect());
        if (!cell.isEmpty()) {
            at = grid->viewport();
            shown = cell;
        }
    }
    showInArea(*sub, *at, shown);
}

void FormWindow::frameAboutToActivate()
{
    // Taken before the area's own handlers move the focus. A control that took the focus here
    // (a click) keeps it.
    QWidget* focus = QApplication::focusWidget();
    m_focusToRestore = focus && isAncestorOf(focus) ? focus : rememberedControl();
}

void FormWindow::frameStateChanged(Qt::WindowStates was, Qt::WindowStates now)
{
    if (g_activating || !(now & Qt::WindowActive))
        return;
    // Activated by the area: by a click, which neither restores nor scrolls what lies under the
    // pointer, or as it minimises the window. Or restored or maximised by the user.
    const Qt::WindowStates sizes = Qt::WindowMinimized | Qt::WindowMaximized;
    if (!(was & Qt::WindowActive)) {
        takeActivation(std::exchange(m_focusToRestore, nullptr), 0);
        return;
    }
    // Once the area is done: it restores the window that it is about to deactivate, and gives the
    // focus back to a control of its own choosing.
    if ((was & sizes) != (now & sizes) && !(now & Qt::WindowMinimized))
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QWidget* f = frame();
                if (f->isVisible() && (f->windowState() & Qt::WindowActive)
                    && !(f->windowState() & Qt::WindowMinimized))
                    takeActivation(rememberedControl(), IntoView);
            },
            Qt::QueuedConnection);
}

bool FormWindow::acceptTypedInput()
{
    return commitFocusedCellEditor();
}

bool FormWindow::commitFocusedCellEditor()
{
    for (QWidget* w = focusWidget(); w && w != this; w = w->parentWidget())
        if (auto* grid = qobject_cast<DataGrid*>(w))
            return grid->commitEditor();
    return true;
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (m_unloaded) {
        event->accept();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    m_unloaded = true;
    formUnload();
    Forms::forget(this);
    event->accept();
}

bool pressFocusedButton(const QKeyEvent& event, QWidget* focus)
{
    const bool enter = (event.key() == Qt::Key_Return && event.modifiers() == Qt::NoModifier)
                       || (event.key() == Qt::Key_Enter && (event.modifiers() & ~Qt::KeypadModifier) == 0);
    auto* button = qobject_cast<QPushButton*>(focus);
    if (!enter || !button || !button->hasFocus())
        return false;
    button->click();
    return true;
}

void FormWindow::keyPressEvent(QKeyEvent* event)
{
    if (!pressFocusedButton(*event, focusWidget()))
        QWidget::keyPressEvent(event);
}

QHash<QString, QPointer<FormWindow>>& Forms::registry()
{
    static QHash<QString, QPointer<FormWindow>> forms;
    return forms;
}

void Forms::setMdiArea(QMdiArea* area)
{
    g_area = area;
    static ActivationReturn* returning = nullptr;
    if (area && !returning)
        qApp->installEventFilter(returning = new ActivationReturn);
}

QMdiArea* Forms::mdiArea()
{
    return g_area.data();
}

FormWindow* Forms::find(const QString& name)
{
    auto it = registry().find(name);
    if (it == registry().end())
        return nullptr;
    if (it->isNull() || (*it)->m_unloaded) {
        registry().erase(it);
        return nullptr;
    }
    return it->data();
}

bool Forms::mayActivate(const QWidget* frame)
{
    QMdiSubWindow* active = g_area ? g_area->activeSubWindow() : nullptr;
    FormWindow* form = active != frame && qobject_cast<const QMdiSubWindow*>(frame) ? FormWindow::inFrame(active)
                                                                                    : nullptr;
    return !form || form->commitFocusedCellEditor();
}

bool Forms::acceptTypedInput()
{
    FormWindow* form = g_area ? FormWindow::inFrame(g_area->activeSubWindow()) : nullptr;
    return !form || form->acceptTypedInput();
}

void Forms::stepChildWindow(bool forward)
{
    // Passing over hidden ones.
    const QList<QMdiSubWindow*> windows = g_area ? g_area->subWindowList() : QList<QMdiSubWindow*>();
    const qsizetype count = windows.size();
    const qsizetype from = windows.indexOf(g_area ? g_area->activeSubWindow() : nullptr);
    for (qsizetype step = 1; step <= count; ++step) {
        QMdiSubWindow* next = windows[((from + (forward ? step : -step)) % count + count) % count];
        if (FormWindow* form = FormWindow::inFrame(next); form && !next->isHidden()) {
            form->activate();
            return;
        }
    }
}

void Forms::showWindowMenu()
{
    QMdiSubWindow* active = g_area ? g_area->activeSubWindow() : nullptr;
    if (!active)
        return;
    active->showSystemMenu();
    highlightFirstCommand(*active->systemMenu());
}

void highlightFirstCommand(QMenu& menu)
{
    const QList<QAction*> items = menu.actions();
    const auto first = std::find_if(items.begin(), items.end(), [](const QAction* item) {
        return item->isEnabled() && item->isVisible() && !item->isSeparator();
    });
    if (first != items.end())
        menu.setActiveAction(*first);
}

bool Forms::unload(const QString& name)
{
    FormWindow* form = find(name);
    return form ? form->unload() : true;
}

bool Forms::mayUnload(const QString& name)
{
    FormWindow* form = find(name);
    return !form || form->queryUnload();
}

void Forms::adopt(FormWindow* form, const QString& name)
{
    form->setObjectName(name);
    registry().insert(name, form);
    if (form->isMdiChild() && g_area) {
        auto* sub = new FormFrame;
        sub->setObjectName(name + QStringLiteral("Frame"));
        sub->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(qApp, &QApplication::focusChanged, form, &FormWindow::noteFocus);
        // What had the focus here is noted before the area's own handlers, which move the focus
        // as they show and hide windows, run; it gets the focus back after them.
        QObject::connect(sub, &QMdiSubWindow::aboutToActivate, form, &FormWindow::frameAboutToActivate);
        g_area->addSubWindow(sub);
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, form, &FormWindow::frameStateChanged);
        // The window's controls join the frame once it is in the area: they are styled once.
        sub->setWidget(new FormContent(form));
        sub->hide();
    } else {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->hide();
    }
    wheelChangesOnlyFocusedControls(*form);
    form->formLoad();
}

void Forms::forget(FormWindow* form)
{
    const QString name = form->objectName();
    auto it = registry().find(name);
    if (it != registry().end() && it->data() == form)
        registry().erase(it);
}
