#include "alarms/gui/dlg_pres_err_disp1.h"

#include "alarms/gui/color_static.h"
#include "alarms/gui/dialog_template.h"
#include "measure/measure_codes.h"
#include "measure/pendrix_doc.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/message_service.h"
#include "settings/app_state.h"

#include <QLabel>
#include <QPushButton>

namespace ztx {

namespace {

// Template 367. The control ids of each row: its label, the lamps EL, WL,
// WH, EH of Idle, Process, Max, Min and Ave, and the reference texts of Max,
// Min and Ave. From Ch11 on they follow no rule, so they stand here as the
// template has them.
struct RowIds
{
    int label;
    int lamps[20];
    int references[3];
};
constexpr RowIds kRowIds[22] = {
    {1046, {2159, 2179, 2190, 2201, 2212, 2213, 2214, 2215, 2265, 2266, 2267, 2268, 2324, 2325, 2326, 2327, 2379, 2380, 2381, 2382}, {1066, 1086, 1106}}, // Ch1
    {1047, {2160, 2180, 2191, 2202, 2216, 2217, 2218, 2219, 2269, 2270, 2271, 2272, 2328, 2329, 2330, 2331, 2383, 2384, 2385, 2386}, {1067, 1087, 1107}}, // Ch2
    {1048, {2161, 2181, 2192, 2203, 2220, 2221, 2222, 2223, 2273, 2274, 2275, 2276, 2332, 2333, 2334, 2335, 2387, 2388, 2389, 2390}, {1068, 1088, 1108}}, // Ch3
    {1049, {2162, 2182, 2193, 2204, 2224, 2225, 2226, 2227, 2277, 2278, 2279, 2280, 2336, 2337, 2338, 2339, 2391, 2392, 2393, 2394}, {1069, 1089, 1109}}, // Ch4
    {1050, {2163, 2183, 2194, 2205, 2228, 2229, 2230, 2231, 2281, 2282, 2283, 2284, 2340, 2341, 2342, 2343, 2395, 2396, 2397, 2398}, {1070, 1090, 1110}}, // Ch5
    {1051, {2164, 2184, 2195, 2206, 2232, 2233, 2234, 2235, 2285, 2286, 2287, 2288, 2344, 2345, 2346, 2347, 2399, 2400, 2401, 2402}, {1071, 1091, 1111}}, // Ch6
    {1052, {2165, 2185, 2196, 2207, 2236, 2237, 2238, 2239, 2289, 2290, 2291, 2292, 2348, 2349, 2350, 2351, 2403, 2404, 2405, 2406}, {1072, 1092, 1112}}, // Ch7
    {1053, {2166, 2186, 2197, 2208, 2240, 2241, 2242, 2243, 2293, 2294, 2295, 2296, 2352, 2353, 2354, 2355, 2407, 2408, 2409, 2410}, {1073, 1093, 1113}}, // Ch8
    {1054, {2167, 2187, 2198, 2209, 2244, 2245, 2246, 2247, 2297, 2298, 2299, 2300, 2356, 2357, 2358, 2359, 2411, 2412, 2413, 2414}, {1074, 1094, 1114}}, // Ch9
    {1055, {2168, 2188, 2199, 2210, 2248, 2249, 2250, 2251, 2301, 2302, 2303, 2304, 2360, 2361, 2362, 2363, 2415, 2416, 2417, 2418}, {1075, 1095, 1115}}, // Ch10
    {1056, {2169, 1321, 1325, 1329, 2252, 1322, 1326, 1330, 2305, 1323, 1327, 1331, 2364, 1324, 1328, 1332, 2419, 1453, 1454, 1455}, {1076, 1096, 1116}}, // Ch11
    {1057, {2170, 1333, 1337, 1341, 2253, 1334, 1338, 1342, 2306, 1335, 1339, 1343, 2365, 1336, 1340, 1344, 2420, 1456, 1457, 1458}, {1077, 1097, 1117}}, // Ch12
    {1058, {2171, 1345, 1349, 1353, 2254, 1346, 1350, 1354, 2307, 1347, 1351, 1355, 2366, 1348, 1352, 1356, 2421, 1459, 1460, 1461}, {1078, 1098, 1118}}, // Ch13
    {1059, {2172, 1357, 1358, 1359, 2255, 1366, 1367, 1368, 2308, 1393, 1394, 1395, 2367, 1429, 1430, 1431, 2422, 1462, 1463, 1464}, {1079, 1099, 1119}}, // Ch14
    {1060, {2173, 1360, 1361, 1362, 2256, 1378, 1379, 1380, 2309, 1396, 1397, 1398, 2368, 1432, 1433, 1434, 2423, 1465, 1466, 1467}, {1080, 1100, 1120}}, // Ch15
    {1061, {2174, 1363, 1364, 1365, 2257, 1381, 1382, 1383, 2310, 1399, 1400, 1401, 2369, 1435, 1436, 1437, 2424, 1468, 1469, 1470}, {1081, 1101, 1121}}, // Ch16
    {1062, {2175, 2189, 2200, 2211, 2258, 2259, 2260, 2261, 2311, 2312, 2313, 2314, 2370, 2371, 2372, 2373, 2425, 2426, 2427, 2428}, {1082, 1102, 1122}}, // Ch17
    {1063, {2176, 1369, 1370, 1371, 2262, 1384, 1385, 1386, 2315, 1402, 1403, 1404, 2374, 1438, 1439, 1440, 2429, 1471, 1472, 1473}, {1083, 1103, 1123}}, // Ch18
    {1064, {2177, 1372, 1373, 1374, 2263, 1387, 1388, 1389, 2316, 1405, 1406, 1407, 2375, 1441, 1442, 1443, 2430, 1474, 1475, 1476}, {1084, 1104, 1124}}, // Ch19
    {1065, {2178, 1375, 1376, 1377, 2264, 1390, 1391, 1392, 2317, 1408, 1409, 1410, 2376, 1444, 1445, 1446, 2431, 1477, 1478, 1479}, {1085, 1105, 1125}}, // Ch20
    {1605, {2318, 1411, 1412, 1413, 2320, 1417, 1418, 1419, 2322, 1423, 1424, 1425, 2377, 1447, 1448, 1449, 2432, 1480, 1481, 1482}, {1607, 1609, 1611}}, // Ratio1
    {1606, {2319, 1414, 1415, 1416, 2321, 1420, 1421, 1422, 2323, 1426, 1427, 1428, 2378, 1450, 1451, 1452, 2433, 1483, 1484, 1485}, {1608, 1610, 1612}}, // Ratio2
};

constexpr int kBlockX[5] = {66, 138, 222, 330, 438};
constexpr int kReferenceX[3] = {282, 390, 498};
constexpr const char* kBlockNames[5] = {"Idle", "Process", "Max", "Min", "Ave"};
constexpr int kResetButtons[3] = {kResetMaxButton, kResetMinButton, kResetAveButton};

constexpr int rowY(int row)
{
    return 36 + 12 * (row - 1);
}

} // namespace

CDlgPresErrDisp1::CDlgPresErrDisp1(QWidget* parent, AppState& app) : LampWindow(parent, app, 550, 353, true)
{
    for (int b = 0; b < 5; ++b)
        addStatic(this, 0, QString::fromLatin1(kBlockNames[b]) + QStringLiteral("\nEL  WL  WH  EH"), kBlockX[b], 12, 60,
                  18);
    for (int row = 1; row <= kRatio2Entry; ++row) {
        const RowIds& ids = kRowIds[row - 1];
        const int y = rowY(row);
        if (row <= kTrendChannels) {
            labels_[size_t(row)] = addColourLabel(ids.label, 18, y, 36, 9);
        } else {
            QLabel* l = addStatic(this, ids.label, row == kRatio1Entry ? QStringLiteral("Ratio1") : QStringLiteral("Ratio2"),
                                  18, y, 36, 9);
            sinkRowLabel(l);
        }
        for (int b = 0; b < 5; ++b)
            for (int level = 0; level < 4; ++level)
                lamps_[size_t(b + 1)][size_t(row)][size_t(level)] =
                    addLamp(ids.lamps[4 * b + level], kBlockX[b] + 15 * level, y, 10, 9);
        for (int k = 0; k < 3; ++k) {
            QLabel* text = addStatic(this, ids.references[k], QString(), kReferenceX[k], y, 36, 9);
            text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // Ten characters in a box of 36 units: a size smaller than the
            // dialog's face, so the three exponent digits stay in sight.
            QFont small = text->font();
            small.setPixelSize(9);
            text->setFont(small);
            text->setIndent(0);
            references_[size_t(k)][size_t(row)] = text;
        }
    }
    addStopOutput(24, 312, 104, 24, 321, 12);
    for (int k = 0; k < 3; ++k) {
        QPushButton* reset = addButton(this, kResetButtons[k], QStringLiteral("Reset"), kReferenceX[k], 300, 36, 14);
        const int id = kResetButtons[k];
        connect(reset, &QPushButton::clicked, this, [this, id] { OnReset(id); });
    }
    QPushButton* close = addButton(this, 1, QStringLiteral("Close"), 492, 336, 50, 14, true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void CDlgPresErrDisp1::UpdateLabels()
{
    updateChannelLabels(labels_, Ch20LabelOff != 0);
}

void CDlgPresErrDisp1::UpdateLamps()
{
    const std::optional<MultiAlarmLamps> lamps = multiAlarmLampStates(document());
    if (!lamps)
        return;
    for (int kind = JudgementIdle; kind <= JudgementEndOfStepAve; ++kind)
        for (int row = 1; row <= kRatio2Entry; ++row)
            for (int level = 0; level < 4; ++level)
                setLamp(lamps_[size_t(kind)][size_t(row)][size_t(level)],
                        lamps->rows[size_t(kind)][size_t(row)][size_t(level)]);
    for (int k = 0; k < 3; ++k)
        for (int row = 1; row <= kRatio2Entry; ++row)
            references_[size_t(k)][size_t(row)]->setText(lamps->reference[size_t(k)][size_t(row)]);
}

void CDlgPresErrDisp1::OnReset(int buttonId)
{
    int kind = 0;
    switch (buttonId) {
    case kResetMaxButton:
        kind = JudgementEndOfStepMax;
        break;
    case kResetMinButton:
        kind = JudgementEndOfStepMin;
        break;
    case kResetAveButton:
        kind = JudgementEndOfStepAve;
        break;
    default:
        return;
    }
    if (!document())
        return;
    if (MessageBox(QStringLiteral("The threshold is cleared. OK?"), MB_OKCANCEL | MB_ICONQUESTION,
                   QStringLiteral("Confirm"))
        != IDOK)
        return;
    // The sensor window may have gone while the box was open.
    CPendrixZTXDoc* doc = document();
    if (!doc)
        return;
    doc->ResetEndOfStepJudgement(kind);
    UpdateLamps();
}

} // namespace ztx
