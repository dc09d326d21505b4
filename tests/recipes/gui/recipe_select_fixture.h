// A recipe table with two sensor types, a scripted editor, the recording
// message service and sensor documents on recording neighbours.
#pragma once

#include "measure/document_fakes.h"
#include "platform/gui/message_service.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_openers.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>

class ScriptedEditor : public ztx::RecipeEditorRunner
{
public:
    std::vector<ztx::RecipeEditRequest> requests;
    std::deque<int> results; // 2 (cancel) once used up
    std::function<void(ztx::RecipeRecord&)> change;

    int run(const ztx::RecipeEditRequest& request, const ztx::RecipeRecord&, ztx::RecipeRecord& candidate) override
    {
        requests.push_back(request);
        const int r = results.empty() ? ztx::kEditorCancel : results.front();
        if (!results.empty())
            results.pop_front();
        if (change)
            change(candidate);
        return r;
    }
};

class RecipeSelectTest : public ::testing::Test
{
protected:
    static constexpr int kMdw = 0;
    static constexpr int kPdw = 1;

    void SetUp() override
    {
        app = std::make_unique<ztx::AppState>();
        setUpApp(*app);
        ztx::SensorTypeRecord& pdw = app->sensorTypes.rows[1];
        pdw = app->sensorTypes.rows[0];
        std::snprintf(pdw.name, sizeof(pdw.name), "PDW202");
        app->sensorTypes.count = 2;
        app->sensorTypes.rows[0].defaultRecipe = 60;
        app->sensorTypes.rows[1].defaultRecipe = 61;
        ztx::RecipeRecord def = scan("Default MDW", kMdw);
        def.defaultFlag = 1;
        app->recipes[60] = def;
        def = scan("Default PDW", kPdw);
        def.defaultFlag = 1;
        app->recipes[61] = def;
        for (auto& s : app->sensorSettings)
            s.LastRecipeOfKind.fill(-1);
        host = std::make_unique<ztx::RecipeDialogHost>(ztx::RecipeDialogHost{*app, &editor, {}, {}, nullptr});
        host->saveRecipeFile = [this] {
            ++saves;
            return saveResult;
        };
    }

    static ztx::RecipeRecord scan(const char* name, int type, int first = 10, int last = 50)
    {
        ztx::RecipeRecord r = ztx::neutralRecipeRecord();
        r.setName(name);
        r.mode = ztx::MeasureScan;
        r.sensorType = qint8(type);
        r.scanFirstMass = qint16(first);
        r.scanLastMass = qint16(last);
        return r;
    }

    // A dialog as 32773 of sensor `sensor` opens it (select kind 1), or as
    // 32808 (sensor 0).
    std::unique_ptr<CDlgRcpSelect> open(int sensor, int type = kMdw, bool busy = false, bool filter = false)
    {
        auto d = std::make_unique<CDlgRcpSelect>(*app, editor);
        d->m_sensorNo = sensor;
        d->m_selectKind = sensor ? 1 : 0;
        d->m_sensorType = type;
        d->m_sensorBusy = busy;
        d->m_filter = filter;
        d->m_otherSensorsEnabled = sensor != 0;
        d->OnInitDialog();
        return d;
    }

    // A live document of sensor n with its window's recording neighbours.
    CPendrixZTXDoc& connect(int n, int type = kMdw)
    {
        auto& nb = neighbours[size_t(n)];
        nb = std::make_unique<RecordingNeighbours>();
        auto& doc = docs[size_t(n)];
        doc = std::make_unique<CPendrixZTXDoc>(*app, nb->all());
        doc->AttachSensor(n, type);
        doc->RemoteMode = 0; // a connected sensor starts in Remote mode; these tests work in Local
        app->SensorDocument[size_t(n)] = doc.get();
        app->SensorConnected[size_t(n)] = 1;
        return *doc;
    }

    // Puts the focus on the row that shows slot (filtered or not).
    static void focusSlot(CDlgRcpSelect& d, int slot)
    {
        for (int row = 0; row < d.rowCount(); ++row)
            if (d.slotOfRow(row) == slot) {
                d.setFocusedRow(row);
                return;
            }
        ADD_FAILURE() << "slot " << slot << " is not listed";
    }

    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& c : boxes.calls())
            out.push_back(c.text);
        return out;
    }

    std::unique_ptr<ztx::AppState> app;
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride boxOverride{boxes};
    ScriptedEditor editor;
    std::unique_ptr<ztx::RecipeDialogHost> host;
    int saves = 0;
    bool saveResult = true;
    std::array<std::unique_ptr<RecordingNeighbours>, 33> neighbours;
    std::array<std::unique_ptr<CPendrixZTXDoc>, 33> docs;
};
