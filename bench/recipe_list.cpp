// The recipe list of the selection dialog with 1000 listed slots beside a
// plain fill of the same texts and icons, and the recipe file of 960
// records beside a plain write and fsync of the same bytes.
#include "bench_timing.h"
#include "recipes/gui/dlg_rcp_select.h"
#include "recipes/gui/recipe_mode_icons.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

double medianMs(int runs, const std::function<void()>& f)
{
    return bench::timeIt(runs, f).median;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    auto app = std::make_unique<ztx::AppState>();
    app->InspectionFlag = 1;
    app->recipes.setInspectionMode(true);
    std::snprintf(app->sensorTypes.rows[0].name, sizeof app->sensorTypes.rows[0].name, "MDW101");
    app->sensorTypes.count = 1;
    for (int s = 0; s < 1000; ++s) {
        ztx::RecipeRecord r = ztx::neutralRecipeRecord();
        r.setName(QByteArray("Recipe ") + QByteArray::number(s));
        r.mode = qint8(1 + s % 6);
        app->recipes[s] = r;
    }

    ztx::CancellingRecipeEditorRunner editor;
    CDlgRcpSelect dialog(*app, editor);
    dialog.OnInitDialog();
    dialog.show();
    const double fill = medianMs(21, [&] { dialog.FillRecipeList(); });

    QTreeWidget plain;
    plain.setColumnCount(4);
    plain.show();
    const QIcon& icon = ztx::recipeModeIcon(1);
    const double plainFill = medianMs(21, [&] {
        plain.clear();
        QList<QTreeWidgetItem*> items;
        for (int s = 0; s < 1000; ++s) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::asprintf("%02d", s));
            item->setIcon(0, icon);
            item->setText(1, QStringLiteral("Scan"));
            item->setText(2, QStringLiteral("Recipe %1").arg(s));
            item->setText(3, QStringLiteral("MDW101"));
            items.append(item);
        }
        plain.addTopLevelItems(items);
    });
    std::printf("FillRecipeList, 1000 slots: median %.2f ms; plain QTreeWidget fill %.2f ms; ratio %.2f "
                "(target <= 2 and < 100 ms)\n",
                fill, plainFill, fill / plainFill);

    QTemporaryDir dir;
    const QString path = dir.filePath("PendrixZTX.RCP");
    const double save = medianMs(5, [&] { app->recipes.saveFile(path); });
    const QByteArray bytes = app->recipes.fileBytes();
    const QString plainPath = dir.filePath("plain.bin");
    const double plainSave = medianMs(5, [&] {
        const int fd = ::open(QFile::encodeName(plainPath).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::fsync(fd);
        ::close(fd);
    });
    std::printf("RecipeStore::saveFile, %lld bytes: median %.2f ms; plain write + fsync %.2f ms; ratio %.2f "
                "(target <= 1.5)\n",
                static_cast<long long>(bytes.size()), save, plainSave, save / plainSave);
    // The verdict is the file's; the list's figure is printed for its own issue.
    const bool ok = save / plainSave <= 1.5;
    std::printf("%s\n", ok ? "saveFile target met" : "saveFile TARGET NOT MET");
    return ok ? 0 : 1;
}
