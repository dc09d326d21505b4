#include "shots_threshold_sheet.h"

#include "recipes/gui/property_page_pres_err_set.h"
#include "recipes/gui/threshold_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTextStream>

#include <functional>

namespace {

bool saveShown(QWidget& w, const QString& folder, const QString& name)
{
    QApplication::processEvents();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool ok = w.grab().save(path);
    QTextStream(stdout) << (ok ? "wrote " : "FAILED ") << path << '\n';
    return ok;
}

// A Trend recipe of twelve channels and Ratio1 under the multi-alarm flag:
// Ch13..Ch19 and Ratio2 off, Ch20 checked but taken over by the baseline
// subtraction's mass (so off on every page), pressures in Pa, the levels
// partly judged.
ztx::ThresholdSheetHandover trendRecipeSheet()
{
    constexpr int masses[] = {2, 4, 12, 14, 16, 18, 20, 28, 32, 40, 44, 64, 0, 0, 0, 0, 0, 0, 0, 5};
    ztx::ThresholdSheetHandover h;
    h.valueSet = 1;
    for (int ch = 1; ch <= ztx::kRecipeChannels; ++ch) {
        h.mass[size_t(ch)] = masses[ch - 1];
        h.rowOn[size_t(ch)] = ch <= 12 ? 1 : 0;
    }
    h.rowOn[21] = 1;
    for (int row = 1; row < ztx::kThresholdRows; ++row) {
        const float level = row <= ztx::kRecipeChannels ? 1e-6f * float(row) : 0.5f;
        for (int vs = 0; vs < ztx::kValueSets; ++vs)
            for (int l = 0; l < ztx::kThresholdLevels; ++l) {
                const float factor[] = {0.1f, 0.5f, 2.0f, 10.0f};
                h.realTimeIdle.values[row][vs][l] = level * factor[l];
                h.realTimeProcess.values[row][vs][l] = level * factor[l] * 3.0f;
            }
        for (int l = 0; l < ztx::kThresholdLevels; ++l) {
            h.realTimeIdle.enables[row][l] = (l >= 2 && row % 3 != 0) || (l == 1 && row == 21) ? 1 : 0;
            h.realTimeProcess.enables[row][l] = (l == 3 || (l == 0 && row % 2 == 0)) ? 1 : 0;
        }
        ztx::EndOfStepThresholdTable* tables[] = {&h.endOfStepMax, &h.endOfStepMin, &h.endOfStepAve};
        const float warning[] = {20.0f, 15.0f, 10.0f};
        const float error[] = {50.0f, 30.0f, 25.0f};
        for (int t = 0; t < 3; ++t) {
            for (int vs = 0; vs < ztx::kValueSets; ++vs) {
                tables[t]->values[row][vs][0] = warning[t] + 0.5f * float(row % 4);
                tables[t]->values[row][vs][1] = error[t] + 2.5f * float(row % 3);
            }
            tables[t]->enables[row][0] = (row + t) % 3 != 0 ? 1 : 0;
            tables[t]->enables[row][1] = (row + t) % 2 == 0 ? 1 : 0;
        }
    }
    h.judgmentCount = {3, 3, 1, 2, 5};
    h.keepOutput = {1, 0, 1, 0, 0};
    return h;
}

} // namespace

bool shootThresholdSheet(const ztx::ProgramSettings& settings, const QString& folder)
{
    ztx::ThresholdDialogWindows windows(settings);
    bool ok = true;
    static const char* const names[] = {"threshold_sheet_idle", "threshold_sheet_process", "threshold_sheet_max",
                                        "threshold_sheet_min", "threshold_sheet_ave"};
    std::function<void(ztx::PropertySheet&)> shoot = [&](ztx::PropertySheet& sheet) {
        for (int page = 0; page < sheet.GetPageCount(); ++page) {
            ok = sheet.SetActivePage(page) && ok;
            ok = saveShown(sheet, folder, QString::fromLatin1(names[page])) && ok;
        }
    };
    windows.runModal = [&](QDialog& dialog) {
        dialog.show();
        shoot(static_cast<ztx::PropertySheet&>(dialog));
        return int(QDialog::Rejected);
    };
    ztx::ThresholdSheetHandover h = trendRecipeSheet();
    windows.editThresholdSheet(h, nullptr);

    // A recipe the operator may only look at: the same tables, locked.
    shoot = [&](ztx::PropertySheet& sheet) {
        ok = sheet.SetActivePage(2) && ok;
        ok = saveShown(sheet, folder, QStringLiteral("threshold_sheet_max_readonly")) && ok;
    };
    h.readOnly = true;
    windows.editThresholdSheet(h, nullptr);
    return ok;
}
