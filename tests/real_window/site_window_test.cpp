// The analysis information window with the keyboard: a refused entry.

#include "real_program.h"

#include <QApplication>
#include <QTest>

namespace {

// Each case types a value the window refuses into one box, leaves the box, and expects exactly one
// real message box, answered with Return. Leaving is done with the case's menu command, or with
// Tab where leave is null, as for the flow rate. The box must then get the focus back with all its
// text selected, so the next typing replaces it, and the typed value must reach the database.
TEST_F(RealProgram, AfterARefusedEntryWhatIsTypedNextReplacesItAndIsStored)
{
    openByDoubleClick(QStringLiteral("KEY1"));
    QTest::mouseClick(cocs()->cmdBack, Qt::LeftButton);
    ASSERT_TRUE(site()->isVisible());
    // Without the scripted answers the program raises the real message box, which BoxAnswer below
    // needs to catch.
    messages.reset();
    for (const auto& [box, refused, typed, field, leave] :
         {std::tuple{site()->txtVolume, "12a", "500", "WASTEVOL FROM WMUINFO", main().mnuClose},
          std::tuple{site()->txtDelistDate, "Feb-30-2021", "Mar-04-2021", "DLSTDATE FROM SITEINFO", main().mnuClose},
          std::tuple{site()->txtFlowRate, "1E+300", "10", "FLOWRATE FROM WMUINFO", static_cast<QAction*>(nullptr)}}) {
        click(box, box->rect().center());
        ASSERT_TRUE(waitForFocus(box));
        box->selectAll();
        typeKeys(QString::fromLatin1(refused));
        BoxAnswer ok([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        leave ? leave->trigger() : pressKey(Qt::Key_Tab);
        ASSERT_TRUE(ok.seen()) << field;
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus() && box->selectedText() == box->text(); }))
            << field << " takes the focus back with its text selected";
        typeKeys(QString::fromLatin1(typed));
        pressKey(Qt::Key_Tab);
        QTest::mouseClick(site()->cmdUpdateSiteInfo, Qt::LeftButton);
        // field holds both column and table: "WASTEVOL FROM WMUINFO" gives "SELECT WASTEVOL FROM
        // WMUINFO WHERE SITEKEY = 1".
        const QString sql = QStringLiteral("SELECT %1 WHERE SITEKEY = 1").arg(QString::fromLatin1(field));
        EXPECT_EQ(storedValue(sql).toString().trimmed(), typed);
    }
}

}   // namespace
