/*
 * Tests the title prompt frmTitle that asks for a name when an analysis file is imported. Each
 * test gets the prompt through frmTitle::get and drives it from inside exec with a TitleScript
 * whose steps run in order while the prompt is open. ScriptedMessages answers and checks the
 * message boxes expected in between. The tests cover the texts on creation, Finished with and
 * without a name, Cancel and Escape asking first, the close box, Unload, the askTitle adapter and
 * version 1 and 2 imports through AnalysisFileDialogs. TearDown unloads the prompt so every test
 * starts with a new one.
 */
#include "ui/main/frmTitle.h"

#include "core/temp_database.h"
#include "data/analysis_file_import.h"
#include "data/analysis_file_v2.h"
#include "ui/printers.h"
#include "ui/scripted_services.h"
#include "ui/title_script.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Unload only schedules the widget's deletion; sending the posted DeferredDelete events deletes it
// now, so the next get builds a new prompt.
void unloadNow()
{
    frmTitle::Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class TitlePrompt : public ::testing::Test {
protected:
    void TearDown() override { unloadNow(); }
};

}   // namespace

TEST_F(TitlePrompt, TextsWhenCreated)
{
    frmTitle* f = frmTitle::get();
    // Without any caption or label given, the prompt shows the version 1 import texts.
    EXPECT_EQ(f->windowTitle(), "Title for Imported v.1.0 Analysis");
    EXPECT_EQ(f->Label1->text(), "Please enter a File Name for this v.1.0 analysis for TOVI v.2.0 to reference it by.");
    EXPECT_EQ(f->cmdOK->text(), "Finished");
    EXPECT_EQ(f->cmdCancel->text(), "Cancel");
    EXPECT_TRUE(f->txtTitle->text().isEmpty());
    EXPECT_FALSE(frmTitle::ImportCancelled);
    EXPECT_TRUE(f->isModal());
    EXPECT_EQ(f->findChild<QLineEdit*>("txtTitle"), f->txtTitle);
    // A second get returns the instance already loaded.
    EXPECT_EQ(frmTitle::get(), f);
}

TEST_F(TitlePrompt, FinishedHidesAndKeepsTheText)
{
    frmTitle* f = frmTitle::get();
    TitleScript script({
        [](frmTitle* t) { QTest::mouseClick(t->cmdOK, Qt::LeftButton); },   // empty: stays open
        [](frmTitle* t) { finishTitle(t, "My analysis"); },
    });
    f->exec();
    EXPECT_FALSE(frmTitle::ImportCancelled);
    ASSERT_TRUE(frmTitle::isLoaded());
    // Finished hides the prompt but keeps it loaded, so the caller can still read txtTitle
    // afterwards.
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(f->txtTitle->text(), "My analysis");
}

TEST_F(TitlePrompt, CancelAsksFirst)
{
    ScriptedMessages messages;
    // The first confirmation is answered No and the second Yes; both carry the same caption and
    // text.
    messages.expect("Cancel Import", vbNo, "Do you want to cancel the import process?")
        .expect("Cancel Import", vbYes, "Do you want to cancel the import process?");
    frmTitle* f = frmTitle::get();
    bool stillOpenAfterNo = false;
    TitleScript script({
        [&](frmTitle* t) {
            typeTitle(t, "kept");
            QTest::mouseClick(t->cmdCancel, Qt::LeftButton);
            // Checked inside the step because after the No answer the prompt must still be showing
            // the typed text, with no cancellation recorded.
            stillOpenAfterNo = t->isVisible() && t->txtTitle->text() == "kept" && !frmTitle::ImportCancelled;
        },
        [](frmTitle* t) { QTest::mouseClick(t->cmdCancel, Qt::LeftButton); },
    });
    f->exec();
    EXPECT_TRUE(stillOpenAfterNo);
    EXPECT_TRUE(frmTitle::ImportCancelled);
    EXPECT_FALSE(frmTitle::isLoaded());
    ASSERT_FALSE(messages.shown().empty());
    // The confirmation is a Yes/No box.
    EXPECT_EQ(messages.shown()[0].style, vbYesNo);
}

TEST_F(TitlePrompt, EscapeAsksAsCancelDoes)
{
    ScriptedMessages messages;
    // Escape raises the same confirmation; answering No returns to the prompt, where the second
    // step finishes normally.
    messages.expect("Cancel Import", vbNo);
    frmTitle* f = frmTitle::get();
    TitleScript script({
        [](frmTitle* t) { QTest::keyClick(t->txtTitle, Qt::Key_Escape); },
        [](frmTitle* t) { finishTitle(t, "after escape"); },
    });
    f->exec();
    EXPECT_FALSE(frmTitle::ImportCancelled);
    EXPECT_EQ(f->txtTitle->text(), "after escape");
}

TEST_F(TitlePrompt, CloseBoxGivesUpEvenWithAName)
{
    frmTitle* f = frmTitle::get();
    TitleScript script({[](frmTitle* t) {
        typeTitle(t, "typed");
        // The close box cancels the import without asking, even though a name is typed.
        t->close();
    }});
    f->exec();
    EXPECT_TRUE(frmTitle::ImportCancelled);
    EXPECT_FALSE(frmTitle::isLoaded());
    // Getting the prompt again resets ImportCancelled to false.
    frmTitle::get();
    EXPECT_FALSE(frmTitle::ImportCancelled);
}

TEST_F(TitlePrompt, UnloadWithEmptyTextCancels)
{
    frmTitle::get();
    // Cleared by hand so the check shows that Unload itself sets the flag when txtTitle is empty.
    frmTitle::ImportCancelled = false;
    frmTitle::Unload();
    EXPECT_TRUE(frmTitle::ImportCancelled);
}

TEST_F(TitlePrompt, AdapterShowsTheGivenTextsAndAnswers)
{
    AnalysisFileDialogs ui;
    QString caption, label, shownText;
    TitleScript script({
        [&](frmTitle* t) {
            caption = t->windowTitle();
            label = t->Label1->text();
            // selectedText shows the offered text was put in the box already selected.
            shownText = t->txtTitle->selectedText();
            finishTitle(t, "Answer");
        },
        [](frmTitle* t) { t->close(); },
    });
    // The first call gets "Answer" from the first step; the second call meets the step that closes
    // the prompt and yields nullopt.
    EXPECT_EQ(ui.askTitle("Caption", "Label text", "Refused"), std::optional<QString>("Answer"));
    EXPECT_EQ(caption, "Caption");
    EXPECT_EQ(label, "Label text");
    EXPECT_EQ(shownText, "Refused") << "offered selected";
    EXPECT_FALSE(frmTitle::isLoaded());
    EXPECT_EQ(ui.askTitle("Caption", "Label text", QString()), std::nullopt);
}

TEST_F(TitlePrompt, VersionOneImportThroughTheDialogs)
{
    TempDatabase db;
    ScopedProgramState scope(db.state);
    db.insertAnalysis(1, "Taken");
    QTemporaryDir dir;
    const QString path = dir.filePath("old.tvn");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Pet,Addr,\"Town, OH\",x,User,1,x\r\n0.1,1E-5,5000,20,0\r\n1\r\nBenzene,0,0,71432,1,1\r\n");
    }
    ScriptedMessages messages;
    // "taken" clashes with the stored "Taken" even though the case differs, giving Name Conflict.
    messages.expect("Name Conflict").expect("Chemical Not Found");
    QString refusedShownAgain;
    TitleScript script({
        [](frmTitle* t) { finishTitle(t, "taken"); },
        [&](frmTitle* t) {
            refusedShownAgain = t->txtTitle->text();
            finishTitle(t, "Fresh");
        },
    });
    AnalysisFileDialogs ui;
    std::optional<AnalysisTreeGroup> nodes = ImportV1File(db.conn(), path, ui);
    ASSERT_TRUE(nodes.has_value());
    // After the conflict the prompt comes back with the refused name still in the box.
    EXPECT_EQ(refusedShownAgain, "taken");
    EXPECT_EQ((*nodes)[0].text, "Fresh");
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown()[0].style, vbInformation);
    EXPECT_FALSE(frmTitle::isLoaded());
}

TEST_F(TitlePrompt, CancelledVersionTwoImportWritesNothing)
{
    TempDatabase db;
    ScopedProgramState scope(db.state);
    db.insertAnalysis(1, "Same");
    QTemporaryDir dir;
    AnalysisFileDialogs ui;
    const QString path = dir.filePath("same.tvn");
    ASSERT_TRUE(ExportV2File(db.conn(), 1, path, ui));
    // The checksum taken before the import shows the cancelled import left the database unchanged.
    const QByteArray before = db.checksum();

    ScriptedMessages messages;
    messages.expect("Cancel Import", vbYes);
    QString caption;
    TitleScript script({[&](frmTitle* t) {
        caption = t->windowTitle();
        QTest::mouseClick(t->cmdCancel, Qt::LeftButton);
    }});
    EXPECT_FALSE(ImportV2File(db.conn(), path, ui).has_value());
    // Version 2 imports set their own caption on the prompt.
    EXPECT_EQ(caption, "Title for Imported v.2.0 Analysis");
    EXPECT_EQ(db.checksum(), before);
}
