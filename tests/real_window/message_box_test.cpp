// The real message box: Escape and the close button at a question that guards typed input.

#include "real_program.h"

#include "platform/ui/message_box.h"
#include "ui/user_input.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

namespace {

// One case of the parameterised test below. The name labels the case, style is passed to MsgBox as
// its buttons and icon, and answer is the return the case expects.
struct Dismissal {
    const char* name;
    int style;
    // After the key and the close button; 0: the box stays until a button is clicked. A button's
    // letter answers at once.
    int answer;
    // Escape unless set; only the letter case sets Key_N, whose underlined button should answer at
    // once.
    Qt::Key key = Qt::Key_Escape;
};

// Lets googletest print the parameter by its name in test output and failure messages instead of
// as raw bytes.
void PrintTo(const Dismissal& dismissal, std::ostream* out)
{
    *out << dismissal.name;
}

class Dismissing : public RealProgram, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(Dismissing, EscapeAndTheCloseButtonAnswerOnlyWhereTheBoxHasANeutralAnswer)
{
    messages.reset();
    bool stayedOpen = false;
    // Each dismissal is tried in turn: first the key on whatever holds the focus, else the box
    // itself, then close() as the close button does. Only if both leave the box up is stayedOpen
    // set and the first button clicked. The YesNo case expects vbYes, so that first button must be
    // Yes.
    BoxAnswer answer([&](QMessageBox& box) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, GetParam().key);
        if (!box.isVisible())
            return;
        box.close();
        if (!box.isVisible())
            return;
        stayedOpen = true;
        QTest::mouseClick(box.buttons().front(), Qt::LeftButton);
    });
    const int got =
        MsgBox(QStringLiteral("Do you want to save your changes?"), GetParam().style, QStringLiteral("Save Changes"));
    EXPECT_TRUE(answer.seen());
    // An answer of 0 marks a style where neither Escape nor the close button may answer.
    if (GetParam().answer == 0) {
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(got, vbYes) << "the button clicked at last";
    } else {
        EXPECT_FALSE(stayedOpen);
        EXPECT_EQ(got, GetParam().answer);
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, Dismissing,
                         ::testing::Values(Dismissal{"YesNo", vbYesNo | vbQuestion, 0},
                                           Dismissal{"YesNoCancel", vbYesNoCancel, vbCancel},
                                           Dismissal{"OkCancel", vbOKCancel, vbCancel},
                                           Dismissal{"OkOnly", vbOKOnly, vbOK},
                                           Dismissal{"YesNoByALetter", vbYesNo, vbNo, Qt::Key_N}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RealProgram, EscapeAtTheClosingQuestionKeepsAskingAndYesSavesTheTypedInput)
{
    openByDoubleClick(QStringLiteral("KEY1"));
    site()->showForm();
    typeInto(site()->txtCity, QStringLiteral("Gary"));
    ASSERT_TRUE(main().cmdSave->isEnabled());

    messages.reset();
    bool stillAsking = false;
    // stillAsking is read after both Escape and close(), while the main window is still up. Yes is
    // then clicked, so the close goes ahead and saves.
    BoxAnswer answer([&](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        stillAsking = box.isVisible() && main().isVisible();
        for (QAbstractButton* b : box.buttons())
            if (box.standardButton(b) == QMessageBox::Yes)
                QTest::mouseClick(b, Qt::LeftButton);
    });
    main().close();
    EXPECT_EQ(answer.text(), "Do you want to save your changes?");
    EXPECT_TRUE(stillAsking);
    EXPECT_FALSE(main().isVisible());
    // Read through a separate read-only connection, so the check sees only what was committed.
    EXPECT_EQ(storedValue(QStringLiteral("SELECT CITY FROM SITEINFO WHERE SITEKEY = 1")).toString(), "Gary");
}

}   // namespace
