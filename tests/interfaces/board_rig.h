// A workstation's analog outputs without windows: the fake board library in
// a temporary program folder, the application state, the boards object over
// both drivers and sensor documents whose window records its boxes.
#pragma once

#include "fake_board.h"

#include "interfaces/analog_boards.h"
#include "measure/pendrix_doc.h"
#include "recipes/recipe_store.h"
#include "settings/app_state.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

// Boxes as "text | caption", answered from a script (OK when it runs out).
struct RecordedBoxes
{
    struct Box
    {
        QString text;
        QString caption;
        int kind = 0;
    };
    std::vector<Box> boxes;
    std::deque<int> answers;

    int show(const QString& text, const QString& caption, int kind)
    {
        boxes.push_back({text, caption, kind});
        if (answers.empty())
            return ztx::AnswerOk;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.text;
        return out;
    }
    ztx::BoardMessageBox function()
    {
        return [this](const QString& text, const QString& caption, int kind) { return show(text, caption, kind); };
    }
};

// The sensor window of a document: its boxes only.
class BoxWindow : public ztx::SensorWindow
{
public:
    explicit BoxWindow(RecordedBoxes& boxes) : boxes_(boxes) {}
    int MessageBox(const QString& text, const QString& caption, int kind) override
    {
        return boxes_.show(text, caption, kind);
    }

private:
    RecordedBoxes& boxes_;
};

// A Trend recipe on these masses, every channel on unless listed in `off`.
inline ztx::RecipeRecord boardTrendRecipe(const std::vector<int>& masses, const std::vector<int>& off = {})
{
    ztx::RecipeRecord r = ztx::neutralRecipeRecord();
    r.mode = ztx::MeasureTrend;
    r.trendUnitY = 0;
    for (size_t k = 0; k < masses.size() && k < 20; ++k) {
        r.channelMass[k] = qint16(masses[k]);
        r.channelOn[k] = 1;
    }
    for (int k : off)
        r.channelOn[k] = 0;
    return r;
}

class BoardRig
{
public:
    explicit BoardRig(FakeBoard::Variant variant = FakeBoard::Variant::Full)
        : fake(variant), app(std::make_unique<ztx::AppState>())
    {
        app->sensorTypes.count = 1;
        boards = std::make_unique<ztx::AnalogOutputBoards>(*app, mainBoxes.function());
    }

    FakeBoard fake;
    std::unique_ptr<ztx::AppState> app;
    RecordedBoxes mainBoxes;
    RecordedBoxes windowBoxes;
    std::unique_ptr<ztx::AnalogOutputBoards> boards;

    // Both options on with the given files in the program folder, started.
    ztx::BoardCommandsKept start(bool board1, bool version2)
    {
        app->AnaOutFlag = board1 ? 1 : 0;
        app->AnaOut2Flag = version2 ? 1 : 0;
        return boards->Start();
    }

    // A connected sensor with its window and its boards neighbour.
    CPendrixZTXDoc& connect(int n, const ztx::RecipeRecord& recipe)
    {
        auto window = std::make_unique<BoxWindow>(windowBoxes);
        ztx::DocumentNeighbours nb;
        nb.window = window.get();
        nb.boards = boards.get();
        auto doc = std::make_unique<CPendrixZTXDoc>(*app, nb);
        doc->AttachSensor(n, 0);
        doc->Recipe = recipe;
        doc->measureMode = recipe.mode;
        app->SensorConnected[size_t(n)] = 1;
        app->SensorDocument[size_t(n)] = doc.get();
        windows_.push_back(std::move(window));
        docs_.push_back(std::move(doc));
        return *docs_.back();
    }

    ~BoardRig()
    {
        for (int n = 0; n < 33; ++n)
            app->SensorDocument[size_t(n)] = nullptr;
        docs_.clear();
    }

private:
    std::vector<std::unique_ptr<BoxWindow>> windows_;
    std::vector<std::unique_ptr<CPendrixZTXDoc>> docs_;
};
