// A sensor document of sensor 3 with a data folder in a temporary program
// folder, a fixed wall clock, recording neighbours (the main window among
// them) and the trend frames of the simulator's reply format.
#pragma once

#include "document_fakes.h"

#include "common/temp_home.h"
#include "platform/clock.h"
#include "protocol/measure_reply.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The neighbours of RecordingNeighbours plus the child messages, titles and
// PLC status bits a run's files touch.
class FileRunNeighbours : public RecordingNeighbours
{
public:
    void ShowChildMessage(const QString& text) override { note("child " + text.toStdString()); }
    void CloseChildMessage() override { note("child closed"); }
    void SetTitle(const QString& title) override { note("title " + title.toStdString()); }
    void SetSensorStatus(int sensor, int bit, int on, int) override
    {
        note("plc status " + std::to_string(sensor) + " bit " + std::to_string(bit) + " " + std::to_string(on));
    }
    // The PLC's lot and glass IDs and the sensor's two links.
    QByteArray plcLotId, plcGlassId;
    bool lotLink = false, substrateLink = false;
    int idReads = 0;
    void ReadLotGlassIds(int, QByteArray& lotId, QByteArray& glassId, int&) override
    {
        ++idReads;
        lotId = plcLotId;
        glassId = plcGlassId;
    }
    // The sensor window's inspection procedures.
    ztx::InspectionProgress inspection;
    ztx::InspectionProgress Inspection() const override { return inspection; }
    bool LotIdFlag(int) override { return lotLink; }
    bool SubNoFlag(int) override { return substrateLink; }
    // The sensor's PLC address map as the windows and the run start read it.
    DisplayInfo plcMap;
    DisplayInfo SensorDisplayInfo(int) override { return plcMap; }
};

// The main window: its message box, the boxes it owns and the recent-file
// list, in one journal.
class RecordingMainFrame : public ztx::MainFrame
{
public:
    std::vector<std::string> journal;
    void AddRecentFile(const QString& path) override { journal.push_back("recent " + path.toStdString()); }
    void ShowMainMessage(const QString& text) override { journal.push_back("show " + text.toStdString()); }
    void CloseMainMessage() override { journal.push_back("close"); }
    int MessageBox(const QString& text, const QString& caption, int kind) override
    {
        journal.push_back("box " + text.toStdString() + " | " + caption.toStdString() + " | " + std::to_string(kind));
        return ztx::AnswerOk;
    }
};

class DocumentFileRig : public ::testing::Test
{
protected:
    static constexpr qint64 kStart = 1767568500; // 2026-01-05 08:15:00 JST

    DocumentFileRig() : clock_(ztx::CTime(kStart)), clockOverride_(clock_), app(std::make_unique<ztx::AppState>())
    {
        setUpApp(*app);
        QDir(home.path()).mkpath(QStringLiteral("data"));
        app->sensorSettings[3].SaveFolder = home.file(QStringLiteral("data/"));
        doc = newDocument();
        doc->AttachSensor(3, 0);
    }

    std::unique_ptr<CPendrixZTXDoc> newDocument()
    {
        ztx::DocumentNeighbours n = fakes.all();
        n.mainFrame = &mainFrame;
        return std::make_unique<CPendrixZTXDoc>(*app, n);
    }

    void useRecipe(const ztx::RecipeRecord& r)
    {
        app->recipes[1] = r;
        doc->recipeNo = 1;
        ASSERT_EQ(doc->SetRecipe(), 1);
        fakes.journal.clear();
    }

    // One trend reply the way the main frame hands it over, a second after the last.
    void feedTrend(std::vector<double> amps)
    {
        ztx::TrendReply r;
        for (size_t k = 0; k < amps.size(); ++k)
            r.values[k] = amps[k];
        const QByteArray frame = ztx::buildTrendReply(3, r);
        clock_.advance(1000);
        doc->SetReceiveBuffer(frame, ztx::CTime::GetCurrentTime());
        ASSERT_EQ(doc->CheckMeasureReply(int(frame.size()), 0), 0);
        doc->OnReceiveData();
    }

    // The names in the data folder, sorted.
    QStringList dataFiles() const { return QDir(home.file(QStringLiteral("data"))).entryList(QDir::Files, QDir::Name); }
    QString dataFile(const QString& name) const { return home.file(QStringLiteral("data/") + name); }

    TempHome home;
    ztx::ManualClock clock_;
    ztx::ScopedClockOverride clockOverride_;
    std::unique_ptr<ztx::AppState> app;
    FileRunNeighbours fakes;
    RecordingMainFrame mainFrame;
    std::unique_ptr<CPendrixZTXDoc> doc;
};
