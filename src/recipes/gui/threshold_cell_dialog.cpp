#include "recipes/gui/threshold_cell_dialog.h"

#include "platform/codepage.h"
#include "platform/data_exchange.h"
#include "platform/gui/arrow_picture.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/dialog_font.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/gdi_rules.h"
#include "platform/gui/message_service.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

constexpr int kCellTextChars = 20;

// The cells of the five slots: check, edit and unit label per level.
constexpr int kCellIds[kShownRows][kThresholdLevels][3] = {
    {{1252, 1260, 1065}, {1253, 1261, 1256}, {1254, 1262, 1257}, {1255, 1263, 1258}},
    {{1259, 1264, 1066}, {1265, 1266, 1271}, {1267, 1268, 1272}, {1269, 1270, 1273}},
    {{1274, 1275, 1067}, {1276, 1277, 1282}, {1278, 1279, 1283}, {1280, 1281, 1284}},
    {{1285, 1286, 1068}, {1287, 1288, 1293}, {1289, 1290, 1294}, {1291, 1292, 1295}},
    {{1296, 1297, 1069}, {1298, 1299, 1304}, {1300, 1301, 1305}, {1302, 1303, 1306}},
};
constexpr int kLabelIds[kShownRows] = {1046, 1047, 1048, 1049, 1050};
constexpr int kSlotTop[kShownRows] = {50, 75, 101, 127, 153};
// x of check, edit and unit label per level.
constexpr int kColumnX[kThresholdLevels][3] = {{67, 78, 116}, {136, 147, 185}, {225, 236, 274}, {294, 305, 343}};

constexpr int kRatioIds[2][kThresholdLevels][2] = {
    {{1310, 1311}, {1312, 1313}, {1314, 1315}, {1316, 1317}},
    {{1320, 1321}, {1322, 1323}, {1324, 1325}, {1326, 1327}},
};
constexpr int kRatioTop[2] = {203, 229};

constexpr int kScrollIds[4] = {1029, 1030, 1031, 1032};
constexpr PageArrows kScrollPictures[4] = {PageArrows::TwoUp, PageArrows::OneUp, PageArrows::OneDown,
                                           PageArrows::TwoDown};

constexpr int kHeadingX[4] = {130, 230, 350, 470};
struct HeadingArrow
{
    int x;
    ArrowDirection direction;
};
constexpr HeadingArrow kNormalArrows[4] = {
    {159, ArrowDirection::Down}, {277, ArrowDirection::Down}, {398, ArrowDirection::Up}, {500, ArrowDirection::Up}};
constexpr HeadingArrow kStagedArrows[4] = {
    {183, ArrowDirection::Up}, {283, ArrowDirection::Up}, {385, ArrowDirection::Up}, {505, ArrowDirection::Up}};
// The dialogs' arrows lie 15 pixels below the lamp windows' ones.
constexpr int kHeadingArrowOffset = 15;

// A check box whose text is longer than its place: first the condensed
// face of the same size, then a smaller size, until the text shows whole
// before the control beside it.
void fitCheckText(QCheckBox* check)
{
    QFont font = check->font();
    font.setFamily(QStringLiteral("DejaVu Sans Condensed"));
    for (int px = QFontInfo(check->font()).pixelSize(); px >= 8; --px) {
        if (check->sizeHint().width() <= check->width())
            return;
        font.setPixelSize(px);
        check->setFont(font);
    }
}

QString idName(int id)
{
    return QStringLiteral("id_%1").arg(id);
}

template <typename W>
W* place(W* w, QWidget* parent, int id, int x, int y, int width, int height)
{
    return placeControl(w, parent, id ? idName(id) : QString(), x, y, width, height);
}

QLabel* sunkenLabel(QWidget* parent, int id, const QString& text, int x, int y)
{
    auto* label = place(new QLabel(text), parent, id, x, y, 38, 13);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLineEdit* cellEditAt(QWidget* parent, int id, int x, int y)
{
    auto* edit = place(new QLineEdit, parent, id, x, y, 36, 13);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

ThresholdCellDialog::ThresholdCellDialog(int templateHeight, const ProgramSettings& s, QWidget* parent)
    : QDialog(parent), settings(s)
{
    setWindowTitle(QStringLiteral("Error & Warning Output Setting"));
    setFont(dialogFont());
    setFixedSize(dlu(396, templateHeight));

    place(new QLabel(QStringLiteral("Partial Pressure Alarm Setting")), this, 0, 6, 31, 150, 8);
    place(new QGroupBox, this, 0, 59, 40, 150, 132);
    place(new QGroupBox, this, 0, 218, 40, 148, 132);
    for (int s = 0; s < kShownRows; ++s) {
        Slot& slot = slots_[size_t(s)];
        const int y = kSlotTop[s];
        slot.label = sunkenLabel(this, kLabelIds[s], QStringLiteral(" CH1 100"), 14, y);
        for (int level = 0; level < kThresholdLevels; ++level) {
            const int* ids = kCellIds[s][level];
            const int* x = kColumnX[level];
            slot.check[size_t(level)] = place(new QCheckBox, this, ids[0], x[0], y - 1, 8, 14);
            slot.edit[size_t(level)] = cellEditAt(this, ids[1], x[1], y);
            slot.unit[size_t(level)] = place(new QLabel(QStringLiteral("Pa")), this, ids[2], x[2], y + 3, 18, 8);
            connect(slot.check[size_t(level)], &QCheckBox::clicked, this, [this, s, level] { onCellCheck(s, level); });
        }
    }
    for (int i = 0; i < 4; ++i) {
        scroll_[size_t(i)] = place(new QPushButton, this, kScrollIds[i], 375, 45 + 32 * i, 14, 28);
        scroll_[size_t(i)]->setAutoDefault(false);
        connect(scroll_[size_t(i)], &QPushButton::clicked, this, [this, i] { onScroll(i); });
    }

    // The ratio part, between the channel frames and the gate row.
    ratioTitle_ = place(new QLabel(QStringLiteral("Partial Pressure Ratio Alarm Setting")), this, 1599, 6, 181, 170, 8);
    ratioFrames_[0] = place(new QGroupBox, this, 1611, 59, 190, 150, 62);
    ratioFrames_[1] = place(new QGroupBox, this, 1612, 218, 190, 148, 62);
    for (int r = 0; r < 2; ++r) {
        RatioRow& row = ratio_[size_t(r)];
        row.label = sunkenLabel(this, r == 0 ? 1605 : 1606, r == 0 ? QStringLiteral(" Ratio1") : QStringLiteral(" Ratio2"),
                                14, kRatioTop[r]);
        for (int level = 0; level < kThresholdLevels; ++level) {
            const int* ids = kRatioIds[r][level];
            row.check[size_t(level)] = place(new QCheckBox, this, ids[0], kColumnX[level][0], kRatioTop[r] - 1, 8, 14);
            row.edit[size_t(level)] = cellEditAt(this, ids[1], kColumnX[level][1], kRatioTop[r]);
            connect(row.check[size_t(level)], &QCheckBox::clicked, this, [this, r, level] { onRatioCheck(r, level); });
        }
    }
    dvClose_ = place(new QCheckBox(QStringLiteral("Only  DV-CLOSE")), this, 1309, 13, 259, 80, 10);
    dvClose_->hide();

    gateCheck_ = place(new QCheckBox(QStringLiteral(
                           "Alarm output only when the pressure from the host is below the threshold")),
                       this, 1318, 13, 276, 249, 10);
    fitCheckText(gateCheck_);
    connect(gateCheck_, &QCheckBox::clicked, this, [this] { OnCheckHostGate(); });
    gateEdit_ = place(new QLineEdit, this, 2552, 263, 274, 39, 15);
    keepOutput_ = place(new QCheckBox(QStringLiteral("Keep output")), this, 1251, 13, 292, 70, 10);
    place(new QLabel(QStringLiteral("Judgment counts")), this, 1308, 85, 292, 56, 8);
    judgment_ = place(new QLineEdit, this, 1307, 143, 290, 22, 13);
    judgment_->setAlignment(Qt::AlignRight);
    ok_ = place(new QPushButton(QStringLiteral("OK")), this, IDOK, 263, 298, 50, 14);
    cancel_ = place(new QPushButton(QStringLiteral("Cancel")), this, IDCANCEL, 317, 298, 50, 14);
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);
    connect(ok_, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
}

QStringList ThresholdCellDialog::headingTexts(bool staged)
{
    if (staged)
        return {QStringLiteral("Warning1(   )"), QStringLiteral("Warning2(   )"), QStringLiteral("Error1(   )"),
                QStringLiteral("Error2(   )")};
    return {QStringLiteral("Error(   )"), QStringLiteral("Warning(   )"), QStringLiteral("Warning(   )"),
            QStringLiteral("Error(   )")};
}

void ThresholdCellDialog::OnCheckHostGate()
{
    if (!exchangeFromControls())
        return;
    gateEdit_->setEnabled(hostGateOn != 0);
}

bool ThresholdCellDialog::exchangeOptionsAndCells()
{
    keepOutput = keepOutput_->isChecked() ? 1 : 0;
    if (!exchangeIntegerEdit(judgment_, 1, 100, judgmentCount))
        return false;
    std::vector<QLineEdit*> cells;
    for (const Slot& slot : slots_)
        cells.insert(cells.end(), slot.edit.begin(), slot.edit.end());
    return checkCellTexts(cells);
}

void ThresholdCellDialog::onCellCheck(int slot, int level)
{
    const bool ticked = slots_[size_t(slot)].check[size_t(level)]->isChecked();
    slotEnables(slot)[level] = ticked ? 1 : 0;
    slots_[size_t(slot)].edit[size_t(level)]->setEnabled(ticked);
}

void ThresholdCellDialog::onRatioCheck(int ratio, int level)
{
    const bool ticked = ratio_[size_t(ratio)].check[size_t(level)]->isChecked();
    ratioEnables(ratio)[level] = ticked ? 1 : 0;
    ratio_[size_t(ratio)].edit[size_t(level)]->setEnabled(ticked);
}

void ThresholdCellDialog::OnOK()
{
    readShownCells();
    hostGateThreshold = readThresholdText(gateEdit_->text());
    if (exchangeFromControls())
        done(IDOK);
}

bool ThresholdCellDialog::checkCellTexts(const std::vector<QLineEdit*>& edits)
{
    for (QLineEdit* edit : edits) {
        const QString message = checkTextLength(toCp932(edit->text()), kCellTextChars);
        if (!message.isEmpty()) {
            refuseEntry(edit, message);
            return false;
        }
    }
    return true;
}

void ThresholdCellDialog::exchangeGate()
{
    hostGateOn = gateCheck_->isChecked() ? 1 : 0;
    gateText_ = gateEdit_->text();
}

void ThresholdCellDialog::refuseRule(const ThresholdRuleFailure& failure, QLineEdit* edit)
{
    MessageBox(failure.message, MB_ICONEXCLAMATION | MB_TASKMODAL, QStringLiteral("Recipe edit"));
    if (edit && edit->isVisibleTo(this) && edit->isEnabled()) {
        edit->setFocus(Qt::OtherFocusReason);
        edit->selectAll();
    }
}

void ThresholdCellDialog::optionsToControls()
{
    keepOutput_->setChecked(keepOutput != 0);
    judgment_->setText(QString::number(judgmentCount));
    gateCheck_->setChecked(hostGateOn != 0);
    gateText_ = FormatThreshold(hostGateThreshold);
    gateEdit_->setText(gateText_);
}

void ThresholdCellDialog::openCommon()
{
    const QString unit = thresholdUnitLabel(shownValueSet(valueSet), settings.PressureUnit);
    for (Slot& slot : slots_)
        for (QLabel* label : slot.unit)
            label->setText(unit);
    optionsToControls();
    if (settings.PlcFlag == 0 && settings.CCLinkFlg == 0) {
        gateCheck_->hide();
        gateEdit_->hide();
    }
    if (readOnly) {
        judgment_->setReadOnly(true);
        keepOutput_->setEnabled(false);
        dvClose_->setEnabled(false);
        gateCheck_->setEnabled(false);
        gateEdit_->setReadOnly(true);
        ok_->hide();
        cancel_->setText(QStringLiteral("Close"));
    } else {
        gateEdit_->setEnabled(hostGateOn != 0);
    }
    for (int i = 0; i < 4; ++i)
        setPageArrowPicture(scroll_[size_t(i)], kScrollPictures[i]);
}

void ThresholdCellDialog::layoutCells(const std::array<QCheckBox*, kThresholdLevels>& checks,
                                      const std::array<QLineEdit*, kThresholdLevels>& edits,
                                      const qint32 (&enables)[kThresholdLevels], bool on)
{
    for (int level = 0; level < kThresholdLevels; ++level) {
        QCheckBox* check = checks[size_t(level)];
        QLineEdit* edit = edits[size_t(level)];
        const bool enabled = enables[level] != 0;
        check->setChecked(enabled);
        if (readOnly) {
            edit->setEnabled(enabled && on);
            edit->setReadOnly(true);
            check->setEnabled(false);
        } else {
            edit->setEnabled(enabled && on);
            check->setEnabled(on);
        }
    }
}

void ThresholdCellDialog::fillCells(const std::array<QLineEdit*, kThresholdLevels>& edits,
                                    const float (&values)[kThresholdLevels])
{
    for (int level = 0; level < kThresholdLevels; ++level)
        edits[size_t(level)]->setText(FormatThreshold(values[level]));
}

void ThresholdCellDialog::readTickedCells(const std::array<QCheckBox*, kThresholdLevels>& checks,
                                          const std::array<QLineEdit*, kThresholdLevels>& edits,
                                          float (&values)[kThresholdLevels])
{
    for (int level = 0; level < kThresholdLevels; ++level)
        if (checks[size_t(level)]->isChecked())
            values[level] = readThresholdText(edits[size_t(level)]->text());
}

void ThresholdCellDialog::hideRatioPart()
{
    ratioTitle_->hide();
    for (QGroupBox* frame : ratioFrames_)
        frame->hide();
    for (RatioRow& row : ratio_) {
        row.label->hide();
        for (QCheckBox* c : row.check)
            c->hide();
        for (QLineEdit* e : row.edit)
            e->hide();
    }
}

void ThresholdCellDialog::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    GdiPainter painter(this);
    // The headings' 12-pixel face was narrower than a plain sans; the
    // condensed one comes nearest, and each text is placed so that the
    // blanks between its parentheses are centred on its arrow whatever
    // face the system gives.
    QFont face(QStringLiteral("DejaVu Sans Condensed"));
    face.setPixelSize(12);
    face.setWeight(QFont::Normal);
    painter.setFont(face);
    const QColor text = palette().color(QPalette::Active, QPalette::ButtonText);
    painter.setTextColor(text);
    painter.setBackgroundMode(TextBackground::Transparent);
    painter.setPen(gdiPen(text));
    const bool staged = stagedHeadings();
    const QStringList texts = headingTexts(staged);
    const HeadingArrow* arrows = staged ? kStagedArrows : kNormalArrows;
    const QFontMetrics metrics(face);
    for (int i = 0; i < 4; ++i) {
        const QString& heading = texts[i];
        const qsizetype open = heading.indexOf(QLatin1Char('(')) + 1;
        const qsizetype close = heading.indexOf(QLatin1Char(')'), open);
        int left = kHeadingX[i];
        if (open > 0 && close > open) {
            const int blankMiddle = (metrics.horizontalAdvance(heading.left(open))
                                     + metrics.horizontalAdvance(heading.left(close))) / 2;
            left = arrows[i].x - blankMiddle;
        }
        painter.textOut(left, kHeadingTop, heading);
        drawHeadingArrow(painter, arrows[i].x, arrows[i].direction, kHeadingArrowOffset);
    }
}

void ThresholdCellDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter is OK; a read-only dialog has none.
        if (!readOnly)
            OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ThresholdCellDialog::reject()
{
    done(IDCANCEL);
}

} // namespace ztx
