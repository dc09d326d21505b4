// The openers of the recipe dialog: what reaches the recipe file and what
// reaches the sensors once the dialog has closed.
#include "recipe_select_fixture.h"

#include "common/file_size_limit.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

using namespace ztx;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class RecipeOpenersTest : public RecipeSelectTest
{
protected:
    void SetUp() override
    {
        RecipeSelectTest::SetUp();
        path = dir.filePath("PendrixZTX.RCP");
        host->saveRecipeFile = [this] {
            ++saves;
            QString error;
            const bool ok = app->recipes.saveFile(path, &error);
            if (!ok)
                ztx::MessageBox(error, MB_OK | MB_ICONSTOP);
            return ok;
        };
    }
    // Runs the dialog as the operator would: `steps` inside the modal loop.
    void whileOpen(std::function<void(CDlgRcpSelect&)> steps)
    {
        host->runModal = [steps](CDlgRcpSelect& d) {
            steps(d);
            if (d.result() == 0)
                d.OnCancel();
            return d.result();
        };
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(RecipeOpenersTest, MaintenanceWritesTheFileOnlyWhenSomethingChanged)
{
    app->recipes[3] = scan("three", kMdw);
    ASSERT_TRUE(app->recipes.saveFile(path));
    const QByteArray before = readAll(path);

    whileOpen([](CDlgRcpSelect&) {});
    runRecipeMaintenance(*host);
    whileOpen([](CDlgRcpSelect& d) { d.OnNewRecipe(); }); // cancelled by the editor
    runRecipeMaintenance(*host);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(readAll(path), before);

    boxes.script({IDYES});
    whileOpen([](CDlgRcpSelect& d) {
        d.setFocusedRow(3);
        d.OnDeleteRecipe();
    });
    runRecipeMaintenance(*host);
    const QByteArray after = readAll(path);
    ASSERT_EQ(after.size(), before.size());
    std::vector<int> changed;
    for (int i = 0; i < after.size(); ++i)
        if (after[i] != before[i])
            changed.push_back(i);
    const int record3 = 3 * kRecipeRecordSize;
    EXPECT_EQ(changed, (std::vector<int>{record3 + 0, record3 + 49}));
}

TEST_F(RecipeOpenersTest, AFailedSaveKeepsTheOldFileAndTheNextCloseSavesAgain)
{
    app->recipes[3] = scan("three", kMdw);
    ASSERT_TRUE(app->recipes.saveFile(path));
    const QByteArray before = readAll(path);
    boxes.script({IDYES});
    whileOpen([](CDlgRcpSelect& d) {
        d.setFocusedRow(3);
        d.OnDeleteRecipe();
    });
    {
        FileSizeLimit limit(4096);
        runRecipeMaintenance(*host);
    }
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(app->RecipeFileBehind, 1);
    ASSERT_EQ(boxes.calls().size(), 2u);
    EXPECT_TRUE(boxes.calls()[1].text.contains(path)) << boxes.calls()[1].text.toStdString();
    EXPECT_TRUE(app->recipes[3].isEmpty()); // the table stays as edited

    whileOpen([](CDlgRcpSelect&) {}); // nothing changed this time
    runRecipeMaintenance(*host);
    EXPECT_EQ(app->RecipeFileBehind, 0);
    EXPECT_NE(readAll(path), before);
    EXPECT_EQ(saves, 2);
}

TEST_F(RecipeOpenersTest, TheSensorCommandAppliesTheChosenRecipeAfterTheFitAndTheDataQuestion)
{
    app->recipes[4] = scan("scan 10-50", kMdw);
    app->recipes[5] = scan("other type", kPdw);
    CPendrixZTXDoc& doc = connect(1);
    RecordingNeighbours& nb = *neighbours[1];
    DocumentRecipeCommands commands(*host, doc);
    auto choose = [this](int slot) {
        whileOpen([slot](CDlgRcpSelect& d) {
            focusSlot(d, slot);
            d.OnOK();
        });
    };

    // The document's own fit test refuses a recipe of another type before
    // anything is discarded.
    doc.Modified = 1;
    EXPECT_EQ(doc.ApplySelectedRecipe(5), 0);
    EXPECT_EQ(nb.journal, (std::vector<std::string>{"box It is a different kind of Sensor. | Recipe change"}));
    doc.Modified = 0;
    choose(4);
    ASSERT_TRUE(commands.onCommand(ID_RECIPE_SELECT));
    EXPECT_EQ(doc.recipeNo, 4);
    EXPECT_EQ(app->LastRecipeOfKind(1)[0], 4);
    EXPECT_EQ(app->LastRecipeOfKind(1)[1], 4);
    EXPECT_EQ(doc.measureMode, MeasureScan);
    EXPECT_TRUE(nb.countPrefix("cmd MO1") == 1 && nb.countPrefix("cmd FM010LM050") == 1);

    // Unsaved records and No to the question: nothing changes.
    app->recipes[6] = scan("scan 1-20", kMdw, 1, 20);
    doc.Modified = 1;
    nb.messageAnswer = AnswerNo;
    nb.journal.clear();
    choose(6);
    commands.onCommand(ID_RECIPE_SELECT);
    EXPECT_EQ(doc.recipeNo, 4);
    EXPECT_EQ(nb.countPrefix("cmd "), 0);
    EXPECT_EQ(nb.countPrefix("box When the recipe is changed, data is lost. \nAre you Sure ?"), 1);

    // The settings lock disables the command.
    app->SettingsLocked = 1;
    CCmdUI ui(ID_RECIPE_SELECT);
    commands.onUpdate(ID_RECIPE_SELECT, ui);
    EXPECT_EQ(ui.enabled(), std::optional<bool>(false));
}

TEST_F(RecipeOpenersTest, OtherSensorsTakeTheRecipeWhenTheyCanAndTheRestAreNamed)
{
    app->recipes[4] = scan("scan", kMdw);
    CPendrixZTXDoc& first = connect(1);
    connect(2);
    connect(3).Measuring = 1;
    connect(5, kPdw);
    DocumentRecipeCommands commands(*host, first);
    boxes.script({IDYES});
    whileOpen([](CDlgRcpSelect& d) {
        d.otherSensorsCheck()->setChecked(true);
        d.OnOtherSensorsCheck();
        focusSlot(d, 4);
        d.OnOK();
    });
    commands.onCommand(ID_RECIPE_SELECT);
    EXPECT_EQ(first.recipeNo, 4);
    EXPECT_EQ(docs[2]->recipeNo, 4);
    EXPECT_NE(docs[3]->recipeNo, 4);
    EXPECT_NE(docs[5]->recipeNo, 4);
    const auto t = texts();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0], "Set the recipe No.04 to the other connected sensors too?");
    EXPECT_EQ(t[1], "The recipe was not set to Sensor 3, 5.");
}

TEST_F(RecipeOpenersTest, ASensorThatStartedWhileTheDialogWasOpenIsNotChanged)
{
    app->recipes[4] = scan("scan", kMdw);
    CPendrixZTXDoc& doc = connect(1);
    DocumentRecipeCommands commands(*host, doc);
    whileOpen([&doc](CDlgRcpSelect& d) {
        focusSlot(d, 4);
        d.OnOK();
        doc.ExternalRun = 1; // an external start served inside the modal loop
    });
    commands.onCommand(ID_RECIPE_SELECT);
    EXPECT_NE(doc.recipeNo, 4);
    EXPECT_EQ(texts().back(), "Recipe cannot be set.");
}

TEST_F(RecipeOpenersTest, ShowTheRecipeShowsTheRunningCopyReadOnlyAndStoresNothing)
{
    CPendrixZTXDoc& doc = connect(1);
    doc.recipeNo = 7;
    doc.Recipe = scan("Running", kMdw, 5, 60);
    app->recipes[7] = scan("Stored", kMdw);
    DocumentRecipeCommands commands(*host, doc);
    neighbours[1]->onShowRecipe = [&](int slot) { commands.ShowRecipeSlot(slot); };
    // Whatever the editor would give back, nothing is stored.
    editor.results = {kEditorSave};
    editor.change = [](RecipeRecord& r) { r.setName("changed"); };

    ASSERT_TRUE(commands.onCommand(ID_SHOW_RECIPE));
    const int working = app->recipes.workingSlot();
    EXPECT_EQ(working, 100);
    EXPECT_EQ(neighbours[1]->count("show recipe 100"), 1);
    ASSERT_EQ(editor.requests.size(), 1u);
    const RecipeEditRequest& r = editor.requests.front();
    EXPECT_EQ(r.slot, working);
    EXPECT_EQ(r.accessKind, 7);
    EXPECT_EQ(r.caption, "Recipe for Sensor1");
    EXPECT_EQ(r.labelNumber, 7);
    EXPECT_EQ(r.sensor, 1);
    EXPECT_EQ(app->recipes[working].nameText(), "Running");
    EXPECT_EQ(app->recipes[working].scanLastMass, 60);
    EXPECT_EQ(app->recipes[7].nameText(), "Stored");
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(texts().empty());

    // A document of an opened file.
    doc.fromFile = true;
    commands.onCommand(ID_SHOW_RECIPE);
    ASSERT_EQ(editor.requests.size(), 2u);
    EXPECT_EQ(editor.requests.back().caption, "Recipe edit");

    // The settings lock switches the command off.
    CCmdUI ui(ID_SHOW_RECIPE);
    app->SettingsLocked = 1;
    commands.onUpdate(ID_SHOW_RECIPE, ui);
    EXPECT_EQ(ui.enabled(), false);
}
