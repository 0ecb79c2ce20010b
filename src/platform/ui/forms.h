#pragma once

#include <QHash>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMenu;

// A window of the program. Loaded (created) on first use through Forms, hidden until shown;
// a child window of the main window lives in an MDI sub-window, any other window stands alone.
// Geometry is in twips and applies to the frame the user sees. A window's minimum size is the
// smallest at which all its controls show: in a smaller frame, maximised or not, they scroll.
// Enter presses the focused push button, as in a dialog. A child window remembers the control
// that last had the keyboard focus in it, and gives it back whenever it becomes the active one;
// while it is the active one, the area keeps what the keys act on in view.
class FormWindow : public QWidget {
    Q_OBJECT
public:
    enum WindowStateCode : int { vbNormal = 0, vbMinimized = 1, vbMaximized = 2 };

    explicit FormWindow(QWidget* parent = nullptr);

    // Whether the window is a child of the main window's MDI area (true unless overridden).
    virtual bool isMdiChild() const { return true; }

    QWidget* frame() const;
    // The window shown in a child window's frame; nullptr for another frame.
    static FormWindow* inFrame(const QMdiSubWindow* frame);
    int leftTwips() const;
    int topTwips() const;
    int widthTwips() const;
    int heightTwips() const;
    void moveTwips(double left, double top);
    void resizeTwips(double width, double height);
    int windowStateCode() const;
    void setWindowStateCode(int state);
    // Shows the window and makes it the active one; false, and nothing changes, when the active
    // child window keeps the user in a cell whose typed text its check refuses.
    bool showForm();
    void hideForm();
    // Makes a shown child window the active one. Every route that does so ends here: restored
    // where minimised (maximised where the children are shown maximised), its top-left corner
    // brought into the area's view, the keyboard focus on the control it remembers. False, and
    // nothing changes, as for showForm().
    bool activate();
    // Brings the window forward for the user to correct the value of `control` (of a grid, its
    // current cell): the control becomes the one remembered, it and its label are scrolled into
    // view, and its text is selected.
    void bringForwardToCorrect(QWidget* control);
    // Before a command that leaves what is typed: checks the open cell editor or box that holds the
    // focus as leaving it would. False when the check refused it: it has said why, once, and keeps
    // the user there with the text selected.
    virtual bool acceptTypedInput();

    // Closes the window through its closing handlers; false when a handler kept it open.
    bool unload();

    // Whether the window's load failed; the window has reported the failure itself.
    virtual bool loadFailed() const { return false; }

protected:
    // Runs once right after the window is created and registered (the window's load).
    virtual void formLoad() {}
    // Return false to keep the window open.
    virtual bool queryUnload() { return true; }
    // Runs once before the window goes away.
    virtual void formUnload() {}

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The focused cell editor's part of acceptTypedInput().
    bool commitFocusedCellEditor();

private:
    friend class Forms;
    friend class FormFrame;
    void noteFocus(QWidget* old, QWidget* now);
    // Brings what the keys act on into view once the event at hand is done: the focused control,
    // or a grid's current cell, in the window's own content and then in the area.
    void scheduleFollowFocus();
    void followFocus();
    void frameAboutToActivate();
    void frameStateChanged(Qt::WindowStates was, Qt::WindowStates now);
    // The control that gets the focus: the one remembered, where it still takes it, else the
    // first that does.
    QWidget* rememberedControl() const;
    // Activates the frame and gives the focus to `control`, as `how` says.
    enum Take { Restore = 1, IntoView = 2 };
    void takeActivation(QWidget* control, int how);

    bool m_unloaded = false;
    QPointer<QWidget> m_lastFocus;        // the control that last had the focus here
    QPointer<QWidget> m_focusToRestore;   // taken before the area's activation moves the focus
    bool m_followPending = false;
    // The state a hidden child window takes when it is shown.
    std::optional<int> m_hiddenState;
};

// As in a menu opened from the keyboard: its first enabled command highlighted.
void highlightFirstCommand(QMenu& menu);

// Enter or Return on a focused push button presses it; false for any other key or control.
bool pressFocusedButton(const QKeyEvent& event, QWidget* focus);

// The registry that keeps every window at most once, by its class name.
class Forms {
public:
    static void setMdiArea(QMdiArea* area);
    static QMdiArea* mdiArea();

    template <class T>
    static T* get()
    {
        const QString name = QString::fromLatin1(T::staticMetaObject.className());
        if (FormWindow* existing = find(name))
            return static_cast<T*>(existing);
        T* form = new T();
        adopt(form, name);
        return form;
    }

    static FormWindow* find(const QString& name);
    static bool isLoaded(const QString& name) { return find(name) != nullptr; }
    // Whether the child window in `frame` may become the active one: a cell being typed in in the
    // active child window takes its text first, and one whose check refuses it (having said why
    // once) keeps the user there. Any other window may always come forward.
    static bool mayActivate(const QWidget* frame);
    // The active child window's acceptTypedInput(); true where there is none.
    static bool acceptTypedInput();
    // Makes the next or previous shown child window the active one, in the order they were opened.
    static void stepChildWindow(bool forward);
    // Opens the active child window's window menu as from the keyboard, its first command
    // highlighted.
    static void showWindowMenu();
    // Unloads the named window; a window that is not loaded is left alone. False when the
    // window's closing handlers kept it open.
    static bool unload(const QString& name);
    // Asks the named window's closing handlers whether it may close, without closing it; true for
    // a window that is not loaded.
    static bool mayUnload(const QString& name);
    template <class T>
    static bool unload()
    {
        return unload(QString::fromLatin1(T::staticMetaObject.className()));
    }

private:
    friend class FormWindow;
    static void adopt(FormWindow* form, const QString& name);
    static void forget(FormWindow* form);
    static QHash<QString, QPointer<FormWindow>>& registry();
};
