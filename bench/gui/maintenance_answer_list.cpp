// The maintenance window's answer list, refreshed after every Send from a
// command log at its largest part (1,399,999 bytes, about 20,000 lines):
// the median and 99th percentile of 100 refreshes beside a plain read of the
// same file's lines into a byte-array list, and the ratio (target: a median
// under 50 ms, the list holding exactly the last 1,000 lines).
//
//   bench_maintenance_answer_list [refreshes, default 100]
#include "../bench_timing.h"

#include "calibration/gui/dlg_sens_unit_maint.h"
#include "measure/document_neighbours.h"
#include "measure/pendrix_doc.h"
#include "settings/app_state.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

class LogCommands : public ztx::SensorCommands
{
public:
    explicit LogCommands(QString path) : path_(std::move(path)) {}
    QString LatestCommandLogPath() override { return path_; }

private:
    QString path_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("S01CMD_261228_01.TXT"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        QByteArray bytes;
        for (int i = 0; bytes.size() < 1399999 - 80; ++i)
            bytes += "17:15:" + QByteArray::number(10 + i % 50) + " S:#01DP12" + QByteArray::number(i % 4)
                     + "[CR][LF] R:#01 reply " + QByteArray::number(i) + "\r\n";
        bytes += QByteArray(1399999 - bytes.size() - 2, 'x') + "\r\n";
        file.write(bytes);
    }
    auto app = std::make_unique<ztx::AppState>();
    LogCommands commands(path);
    ztx::DocumentNeighbours neighbours;
    neighbours.commands = &commands;
    CPendrixZTXDoc doc(*app, neighbours);
    ztx::CDlgSensUnitMaint window(doc, nullptr);
    window.show();

    const std::vector<bench::Timing> t = bench::timeInTurns(
        repetitions, {[&] { window.RefreshAnswerList(); },
                      [&] {
                          QFile file(path);
                          if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                              return;
                          QList<QByteArray> lines;
                          while (!file.atEnd())
                              lines.append(file.readLine());
                      }});
    const int count = window.answerList()->count();
    std::printf("answer list refresh: median %.2f ms, p99 %.2f ms (%d lines kept)\n", t[0].median, t[0].p99, count);
    std::printf("plain line read:     median %.2f ms, p99 %.2f ms\n", t[1].median, t[1].p99);
    std::printf("ratio of the medians: %.2f\n", t[1].median > 0 ? t[0].median / t[1].median : 0.0);
    const bool ok = t[0].median < 50.0 && count == 1000;
    std::printf("%s\n", ok ? "target met" : "TARGET MISSED");
    return ok ? 0 : 1;
}
