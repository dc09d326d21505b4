#include "shots_display_sheets.h"
#include "shots.h"

#include "app/gui/pendrix_ztx_app.h"
#include "displaysettings/gui/display_sheets.h"
#include "frames/gui/child_frame.h"
#include "frames/gui/main_frame.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/choose_color.h"
#include "platform/gui/message_service.h"
#include "view/gui/pendrix_ztx_view.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QMdiArea>
#include <QTabBar>
#include <QTextStream>

#include <memory>

namespace {


// The image name of a page by its tab.
QString pageName(const QString& tab)
{
    static const std::pair<const char*, const char*> names[] = {
        {"X && Y axis", "axis"},   {"Y axis", "axis"}, {"Total pressure", "total"},  {"Analog ch1", "analog1"},
        {"Analog ch2", "analog2"}, {"Color", "color"}, {"Date && Time", "datetime"}, {"Trend", "trend"},
    };
    for (const auto& [text, name] : names)
        if (tab == QLatin1String(text))
            return QString::fromLatin1(name);
    return tab;
}

// The colour dialog as the swatch opens it, shown and then cancelled.
class ShotChooser : public ztx::ColorChooser
{
public:
    ShotChooser(const QString& folder, bool& ok) : folder_(folder), ok_(ok) {}
    std::optional<QColor> choose(QWidget* parent, const QColor& initial, ztx::CustomColours& custom) override
    {
        return ztx::chooseColorOnDialog(parent, initial, custom, [this](QColorDialog& dialog) {
            ok_ = shots::save(dialog, folder_, QStringLiteral("display-color-dialog")) && ok_;
            return int(QDialog::Rejected);
        });
    }

private:
    QString folder_;
    bool& ok_;
};

// Opens the window's sheet through its Display command and writes one image
// per page, "display-<kind>-<page>"; the sheet ends with Cancel.
bool shootSheet(ztx::DisplaySheets& sheets, ztx::CChildFrame& window, const QString& folder, const QString& kind,
                const std::function<void(ztx::DisplaySettingSheet&)>& more = {})
{
    bool ok = true;
    bool opened = false;
    // A page refusing its values would wait for an answer: the driver
    // records the box and reports the failure instead.
    ztx::RecordingMessageService boxes;
    ztx::MessageServiceOverride answer(boxes);
    sheets.runModal = [&](ztx::DisplaySettingSheet& sheet) {
        opened = true;
        sheet.resize(440, 380);
        sheet.show();
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            sheet.SetActivePage(i);
            const QString name = QStringLiteral("display-%1-%2").arg(kind, pageName(sheet.tabBar()->tabText(i)));
            ok = shots::save(sheet, folder, name) && ok;
        }
        if (more)
            more(sheet);
        return int(ztx::IDCANCEL);
    };
    window.view()->OnDisplaySetting();
    sheets.runModal = {};
    for (const auto& box : boxes.calls())
        QTextStream(stdout) << "FAILED " << kind << " sheet: " << box.text << '\n';
    return ok && opened && boxes.calls().empty();
}

} // namespace

bool writeDisplaySheetShots(CPendrixZTXApp& app, ztx::CMainFrame& frame, ztx::CChildFrame& scanWindow,
                            const QString& folder)
{
    ztx::DisplaySheets& sheets = app.displaySheets();
    // The sensor's mass numbers, which the m/z range is checked against.
    scanWindow.document().SensorTypeCopy.lowestMass = 1;
    scanWindow.document().SensorTypeCopy.highestMass = 100;
    bool ok = shootSheet(sheets, scanWindow, folder, QStringLiteral("scan"), [&](ztx::DisplaySettingSheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            if (auto* colours = dynamic_cast<ztx::ColourSwatchPage*>(sheet.GetPage(i))) {
                sheet.SetActivePage(i);
                ShotChooser chooser(folder, ok);
                ztx::ColorChooserOverride use(chooser);
                colours->OnLButtonDblClk(QPoint(100, 20));
            }
    });

    // An Analog and a Calibration window of their own for their sheets.
    for (const auto& [mode, kind] : {std::pair{3, "analog"}, std::pair{4, "calib"}}) {
        auto doc = std::make_unique<CPendrixZTXDoc>(app);
        doc->AttachSensor(7 + mode, 0);
        doc->measureMode = mode;
        doc->Recipe.mode = qint8(mode);
        doc->Recipe.unitY = 0;
        doc->yAxis[0] = {1, -5, 1, -12};
        doc->logScale[0] = 1;
        doc->SensorTypeCopy.lowestMass = 1;
        doc->SensorTypeCopy.highestMass = 100;
        for (int m = 0; m < ztx::DataFileDocument::Masses; ++m)
            doc->calibration[size_t(m)].dac = 40 * m;
        doc->dispFirstMassAnalog = 1;
        doc->dispLastMassAnalog = 200;
        auto* window = new ztx::CChildFrame(*doc, frame, {});
        window->SetTitle(QStringLiteral("Sensor %1  PDW100 ").arg(7 + mode));
        frame.mdiArea()->addSubWindow(window);
        window->show();
        QApplication::processEvents();
        ok = shootSheet(sheets, *window, folder, QString::fromLatin1(kind)) && ok;
        delete window;
        QApplication::processEvents();
    }
    return ok;
}
