// The main window with the keyboard, and its size on a 1280 x 800 screen.

#include "real_program.h"

#include "platform/ui/forms.h"
#include "ui/chemdb/frmCusCOSAndDAF.h"
#include "ui/main/frmOpenAnalyses.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

namespace {

QStringList g_written;
const QtMessageHandler record = [](QtMsgType, const QMessageLogContext&, const QString& text) { g_written << text; };
void wheelDown(QWidget* control)
{
    QWheelEvent notch(QPointF(), control->mapToGlobal(QPointF()), {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&notch);
    QApplication::instance()->notify(control, &notch);
}

TEST_F(RealProgram, TheTreeWorksFromTheKeyboard)
{
    KeyedTree& tree = *main().trvAnalysis;
    tree.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitForFocus(&tree));
    EXPECT_FALSE(main().cmdOpen->isEnabled()) << "the focus alone highlights nothing";

    // The arrow keys and a typed letter move the highlight as a click does.
    pressKey(Qt::Key_Down);
    ASSERT_TRUE(tree.currentItem() && tree.currentItem()->isSelected());
    for (QWidget* command : {main().cmdOpen, main().cmdCopy, main().cmdDelete, main().cmdExport})
        EXPECT_TRUE(command->isEnabled()) << qPrintable(command->objectName());
    typeKeys(QStringLiteral("F"));
    EXPECT_EQ(KeyedTree::keyOf(tree.currentItem()), "KEY2");

    // Enter opens the highlighted analysis, as a double click does.
    pressKey(Qt::Key_Return);
    EXPECT_EQ(db.state.gCurSiteKey, 2);
    ASSERT_TRUE(cocs());

    // After Delete nothing looks chosen while every command that needs it is off.
    QTest::mouseClick(main().cmdClose, Qt::LeftButton);
    tree.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitForFocus(&tree));
    pressKey(Qt::Key_Home);
    messages->expect(QStringLiteral("Confirm Delete"), vbYes);
    QTest::mouseClick(main().cmdDelete, Qt::LeftButton);
    EXPECT_EQ(tree.node(QStringLiteral("KEY1")), nullptr);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
    EXPECT_FALSE(main().cmdOpen->isEnabled());
}

TEST_F(RealProgram, AltWithALetterThatCaptionsShareOpensTheFirstEnabledMenuEveryTime)
{
    // A window opened instead (the legend is modal) fails the test and is closed.
    QTimer modal;
    modal.callOnTimeout([] {
        if (QWidget* window = QApplication::activeModalWidget()) {
            ADD_FAILURE() << qPrintable(window->windowTitle()) << " opened";
            window->close();
        }
    });
    modal.start(20);
    for (const auto& [letter, menu] :
         {std::pair{Qt::Key_F, main().mnuFile}, std::pair{Qt::Key_A, main().mnuAnalysis}}) {
        for (int press = 1; press <= 4; ++press) {
            pressKey(letter, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([menu] { return QApplication::activePopupWidget() == menu; }))
                << qPrintable(menu->objectName()) << " at press " << press;
            QTest::keyClick(menu, Qt::Key_Escape);
            ASSERT_TRUE(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
        }
    }
}

TEST_F(RealProgram, ChildWindowsCloseAndTakeTurnsFromTheKeyboard)
{
    openByDoubleClick(QStringLiteral("KEY1"));
    QMdiArea& area = *main().mdiArea;
    ASSERT_EQ(area.activeSubWindow(), cocs()->frame());
    DataGrid& grid = *cocs()->grdSiteCOCs;
    click(grid.viewport(), grid.visualRect(grid.grid().index(0, 2)).center());
    ASSERT_TRUE(waitForFocus(&grid));

    main().mnuShowCOCs->trigger();   // next and previous by either key; Shift+Tab comes as Backtab
    const QList<QMdiSubWindow*> order = area.subWindowList();
    for (const auto& [key, step] :
         {std::pair{Qt::Key_Tab, 1}, {Qt::Key_F6, 1}, {Qt::Key_Backtab, 2}, {Qt::Key_F6, 2}, {Qt::Key_Backtab, 2}}) {
        QMdiSubWindow* from = area.activeSubWindow();
        QMdiSubWindow* target = order[(order.indexOf(from) + step) % 3];
        FormWindow::inFrame(target)->setWindowStateCode(FormWindow::vbMinimized);   // comes back when reached
        area.setActiveSubWindow(from);
        pressKey(key, step == 1 ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(area.activeSubWindow() == target && !target->isMinimized()) << key << " " << step;
    }

    // From the top of a run's cascade Ctrl+F4 closes the twelve windows that it showed before it
    // reaches an input window, whose closing question would come. The keys come back to the control
    // that started the run, whatever the window's state then.
    for (const auto& [state, control] :
         {std::pair<int, QWidget*>{FormWindow::vbMaximized, cocs()->cmdRunTOVI}, {FormWindow::vbNormal, &grid}}) {
        cocs()->setWindowStateCode(state);
        control->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitForFocus(control));
        control == &grid ? main().mnuRunAnalysis->trigger() : pressKey(Qt::Key_Return);
        for (int shown = 12; shown > 0; --shown)
            pressKey(Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(waitForFocus(control)) << state;
    }
    // Handed over to, chosen from the Window menu with the keys in the list of analyses, and reached
    // by Ctrl+Shift+Tab from another window, the window is restored and takes the keys at once.
    for (int route = 0; route < 3; ++route) {
        if (route == 1)
            main().trvAnalysis->setFocus(Qt::TabFocusReason), chooseWindow(*cocs());
        if (route == 2)
            cocs()->setWindowStateCode(FormWindow::vbMinimized), main().mnuShowCOCs->trigger(),
                pressKey(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(waitForFocus(&grid) && !cocs()->frame()->isMinimized()) << route;
        pressKey(Qt::Key_Down);
        EXPECT_EQ(grid.currentIndex().row(), 1) << route;
        pressKey(Qt::Key_Up);
    }

    // Ctrl+F4 is the close button: the window's own question comes, and No keeps it.
    messages->expect(QStringLiteral("Close Analysis"), vbNo);
    pressKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(cocs() && cocs()->frame()->isVisible());
    messages->expect(QStringLiteral("Close Analysis"), vbYes);
    pressKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(db.state.gCurSiteKey, 0);
    EXPECT_EQ(cocs(), nullptr);

    pressKey(Qt::Key_F4, Qt::AltModifier);
    EXPECT_FALSE(main().isVisible());
}

TEST_F(RealProgram, EnterPressesTheFocusedButtonAndTheWheelAndCtrlTabActOnlyOnWhatTheUserSees)
{
    const QtMessageHandler handler = qInstallMessageHandler(record);
    openByDoubleClick(QStringLiteral("KEY1"));
    // Back to steps 1 to 3, and on to steps 4 and 5 again.
    for (const auto& [button, next] : {std::pair<QPushButton*, FormWindow*>{cocs()->cmdBack, site()},
                                       std::pair<QPushButton*, FormWindow*>{site()->cmdNext, cocs()}}) {
        button->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(waitForFocus(button));
        pressKey(Qt::Key_Return);
        EXPECT_TRUE(next->isVisible()) << qPrintable(button->objectName());
        EXPECT_EQ(main().mdiArea->activeSubWindow(), next->frame());
    }
    QTest::mouseClick(main().cmdClose, Qt::LeftButton);
    main().cmdNew->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitForFocus(main().cmdNew));
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(site() && site()->isVisible());
    // A maximised window that closes gives the keys back to the window active before it, shown
    // maximised also where it was minimised; "Need Site ID" of the main Save takes them to the file
    // name.
    click(site()->txtSiteID, {5, 5});
    site()->setWindowStateCode(FormWindow::vbMinimized);
    main().mnuEditCOCDAF->trigger();
    pressKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(waitForFocus(site()->txtSiteID) && site()->windowStateCode() == FormWindow::vbMaximized);
    typeKeys(QStringLiteral("Acme"));
    messages->expect(QStringLiteral("Save Changes"), vbYes).expect(QStringLiteral("Need Site ID"));
    QTest::mouseClick(main().cmdClose, Qt::LeftButton);
    EXPECT_TRUE(waitForFocus(site()->txtFileName));
    main().resize(900, 560);
    QScrollBar* bar = static_cast<QScrollArea*>(site()->parentWidget()->parentWidget())->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > 0; }));
    bar->setValue(0);
    wheelDown(site()->cmbVolumeUnits);
    EXPECT_TRUE(site()->cmbVolumeUnits->currentIndex() == 0 && bar->value() > 0);
    site()->cmbVolumeUnits->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitForFocus(site()->cmbVolumeUnits));
    wheelDown(site()->cmbVolumeUnits);
    site()->txtFileName->setText(QStringLiteral("Slag"));
    site()->txtVolume->setText(QStringLiteral("500"));
    QTest::mouseClick(site()->cmdUpdateSiteInfo, Qt::LeftButton);
    EXPECT_EQ(storedValue(QStringLiteral("SELECT MAX(WVOLUNIT) FROM WMUINFO")), 1);
    main().mnuSiteInfo->trigger();   // hidden while maximised
    QTest::mouseClick(site()->cmdNext, Qt::LeftButton);
    click(cocs()->grdSiteCOCs->viewport(), {20, 10});
    // At Exit the question for the CAS number of a row typed in the own chemicals, behind, takes
    // the keys to that row on Yes, whichever grid had them last.
    main().mnuEditCOCDAF->trigger();
    auto& own = *static_cast<frmCusCOSAndDAF*>(Forms::find(QStringLiteral("frmCusCOSAndDAF")));
    click(own.SSDBGrid1->viewport(), {20, 10});
    typeKeys(QStringLiteral("Zinc"));
    pressKey(Qt::Key_Return);
    click(own.SSDBGrid2->viewport(), {20, 10});
    main().mnuShowSiteCOCs->trigger();
    messages->expect(QStringLiteral("Insufficient Data"), vbYes);
    main().close();
    EXPECT_TRUE(waitForFocus(own.SSDBGrid1));
    pressKey(Qt::Key_Escape);
    // The window that comes forward as another closes has the focus back where it was, on no button.
    pressKey(Qt::Key_F4, Qt::ControlModifier);
    EXPECT_TRUE(waitForFocus(cocs()->grdSiteCOCs));
    pressKey(Qt::Key_Tab);
    main().mnuShowCOCs->trigger();
    main().mnuDelistingLevel->trigger();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_F6, Qt::Key_Tab, Qt::Key_F6})
        pressKey(key, Qt::ControlModifier);
    main().mnuCloseResults->trigger();
    EXPECT_TRUE(site()->frame()->isHidden());
    qInstallMessageHandler(handler);
    EXPECT_EQ(g_written, QStringList()) << "written to standard error";
}

TEST_F(RealProgram, AWindowToCorrectComesRestoredWithTheBoxAndItsLabelInViewAndKeepsTheKeysThroughARestore)
{
    main().resize(900, 560);   // the window's content scrolls
    QTest::mouseClick(main().cmdNew, Qt::LeftButton);
    const QWidget* label = site()->childAt(site()->txtFileName->pos() + QPoint(-150, 8));   // "Analysis Filename:"
    messages.reset();
    for (const int state : {FormWindow::vbMaximized, FormWindow::vbMinimized, FormWindow::vbNormal}) {
        site()->txtFileName->clear();
        click(site()->txtSiteID, {5, 5});
        typeKeys(QStringLiteral("A"));
        site()->setWindowStateCode(state);
        site()->frame()->move(-300, 0);
        QScrollBar* content = static_cast<QScrollArea*>(site()->parentWidget()->parentWidget())->horizontalScrollBar();
        content->setValue(content->maximum());
        BoxAnswer enter([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QTest::mouseClick(main().cmdSave, Qt::LeftButton);
        ASSERT_TRUE(waitForFocus(site()->txtFileName)) << state;
        EXPECT_EQ(label->visibleRegion().boundingRect(), label->rect()) << state;
        typeKeys(QStringLiteral("Walk"));
        site()->frame()->isMaximized() ? site()->frame()->showNormal() : site()->frame()->showMaximized();
        EXPECT_TRUE(waitForFocus(site()->txtFileName)) << state;
        typeKeys(QStringLiteral("Q"));
        EXPECT_EQ(site()->txtFileName->text(), "WalkQ") << state;
    }
}

TEST_F(RealProgram, AfterTheOpenListsErrorTheMainWindowIsActive)
{
    // Enter on the list's framed, unselected entry; OK to the error. As the list closes, the window
    // manager leaves no window focused, as it may.
    messages.reset();
    frmOpenAnalyses list(main().session());
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    QObject::connect(list.windowHandle(), &QWindow::visibleChanged, [] {
        auto* x = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        xcb_set_input_focus(x, XCB_INPUT_FOCUS_NONE, XCB_NONE, XCB_CURRENT_TIME);
        xcb_flush(x);
    });
    BoxAnswer ok([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    QTest::keyClick(list.lstAnalyses, Qt::Key_Return);
    EXPECT_TRUE(ok.seen() && QTest::qWaitFor([this] { return main().isActiveWindow(); }));
}

TEST_F(RealProgram, OnA1280By800ScreenTheAnalysisWindowShowsWholeAndChildrenOutsideScrollIntoView)
{
    const QRect free = main().screen()->availableGeometry();
    ASSERT_EQ(main().screen()->size(), QSize(1280, 800));
    EXPECT_TRUE(free.contains(main().frameGeometry())) << "never larger than the screen";

    openByDoubleClick(QStringLiteral("KEY1"));
    QTest::mouseClick(cocs()->cmdBack, Qt::LeftButton);
    ASSERT_TRUE(site()->isVisible());
    ASSERT_EQ(site()->windowStateCode(), FormWindow::vbMaximized);
    QWidget& area = *main().mdiArea->viewport();
    for (const QWidget* control : site()->findChildren<QWidget*>()) {
        if (!control->isVisible() || control->parentWidget() != site())
            continue;
        const QRect shown(control->mapTo(&area, QPoint(0, 0)), control->size());
        EXPECT_TRUE(area.rect().contains(shown)) << qPrintable(control->objectName()) << " is cut off";
    }

    // A child window placed beyond the area's right edge gives the area a scroll bar. Chosen from
    // the Window menu, reached by Ctrl+Tab, or restored from maximised, the active child lies whole
    // in view.
    main().mnuShowCOCs->trigger();
    FormWindow& table = *Forms::find(QStringLiteral("frmCOCs"));
    table.setWindowStateCode(FormWindow::vbNormal);
    site()->setWindowStateCode(FormWindow::vbNormal);
    site()->frame()->move(area.width() + 100, 0);
    QScrollBar& bar = *main().mdiArea->horizontalScrollBar();
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.isVisible(); }));
    const std::function<void()> routes[] = {
        [&] { bar.setValue(0), chooseWindow(*site()); },
        [&] { table.activate(), bar.setValue(0), pressKey(Qt::Key_Tab, Qt::ControlModifier); },
        [&] { site()->frame()->showMaximized(), bar.setValue(0), site()->frame()->showNormal(); },
        [&] { site()->frame()->showMaximized(), bar.setValue(bar.maximum()), site()->frame()->showNormal(); }};
    for (const std::function<void()>& route : routes) {
        route();
        EXPECT_TRUE(QTest::qWaitFor([&] { return area.rect().contains(site()->frame()->geometry()); }))
            << &route - routes;
    }

    // In a smaller main window the maximised window fills the area and scrolls its controls.
    site()->frame()->move(0, 0);
    site()->setWindowStateCode(FormWindow::vbMaximized);
    main().resize(900, 560);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return site()->frame()->size() == area.size() && site()->width() > area.width(); }));

    // There a window larger than the area keeps what the keys act on in view as they move, also as it
    // comes forward; Alt+minus and the letter of Maximize show it whole with the keys where they were.
    main().mnuShowSiteCOCs->trigger();
    cocs()->setWindowStateCode(FormWindow::vbNormal);
    ASSERT_GT(cocs()->frame()->width(), area.width());
    DataGrid& grid = *cocs()->grdSiteCOCs;
    const auto keysInView = [&] {
        const QWidget* at = QApplication::focusWidget();
        QRect shown = at == &grid ? grid.visualRect(grid.currentIndex()) : at ? at->rect() : QRect();
        for (at = at == &grid ? grid.viewport() : at; at && at->rect().contains(shown); at = at->parentWidget())
            if (shown.translate(at->pos()); at == &area)
                return true;
        return false;
    };
    const std::function<void()> moves[] = {[] { pressKey(Qt::Key_End, Qt::ControlModifier); },
                                           [] { pressKey(Qt::Key_Tab); }, [] { pressKey(Qt::Key_Tab); },
                                           [&] { bar.setValue(0), chooseWindow(*cocs()); },
                                           [] {
                                               pressKey(Qt::Key_Minus, Qt::AltModifier | Qt::KeypadModifier);
                                               if (QTest::qWaitFor([] { return QApplication::activePopupWidget(); }))
                                                   QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_X);
                                           }};
    for (const std::function<void()>& move : moves) {
        move();
        EXPECT_TRUE(QTest::qWaitFor(keysInView)) << &move - moves;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return cocs()->frame()->geometry() == area.rect(); }));
}

}   // namespace
