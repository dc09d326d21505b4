#include "tour.h"

namespace tour {

void buildRunsTour(Tour& t);
void buildOpenFileTour(Tour& t);
void buildOpenFileCommandLineTour(Tour& t);
void buildRecipeKindTour(Tour& t);
void buildDeviceAlarmsTour(Tour& t);
void buildCommandsTour(Tour& t);
void buildPlcLotsTour(Tour& t);
void buildPlantTour(Tour& t);
void buildThresholdSheetTour(Tour& t);
void buildPrintTour(Tour& t);
void buildSettingsTour(Tour& t);
void buildTrendSheetTour(Tour& t);
void buildMaintenanceTour(Tour& t);
void buildControlPanelTour(Tour& t);
void buildInspectionTour(Tour& t);
void buildSensitivityTour(Tour& t);
void buildMassCalibrationTour(Tour& t);
void buildPlantBoxesTour(Tour& t);
void buildHeCalibrationTour(Tour& t);

const std::vector<TourEntry>& tours()
{
    static const std::vector<TourEntry> list{
        {"runs", buildRunsTour, 180000},
        {"open-file", buildOpenFileTour, 150000},
        {"open-file-cmdline", buildOpenFileCommandLineTour, 90000},
        {"recipe-kind", buildRecipeKindTour, 150000},
        {"device-alarms", buildDeviceAlarmsTour, 220000},
        {"commands", buildCommandsTour, 120000},
        {"plc-lots", buildPlcLotsTour, 180000},
        {"plant", buildPlantTour, 180000},
        {"threshold-sheet", buildThresholdSheetTour, 60000},
        {"print", buildPrintTour, 150000},
        {"settings", buildSettingsTour, 120000},
        {"trend-sheet", buildTrendSheetTour, 120000},
        {"maintenance", buildMaintenanceTour, 90000},
        {"control-panel", buildControlPanelTour, 90000},
        {"inspection", buildInspectionTour, 290000},
        {"sensitivity", buildSensitivityTour, 150000},
        {"mass-calibration", buildMassCalibrationTour, 180000},
        {"plant-boxes", buildPlantBoxesTour, 150000},
        {"he-calibration", buildHeCalibrationTour, 120000},
    };
    return list;
}

} // namespace tour
