#include "inspection/gui/dlg_resolution.h"

#include "datafiles/gui/save_file_dialog.h"
#include "inspection/inspect_settings.h"
#include "measure/pendrix_doc.h"
#include "platform/codepage.h"
#include "platform/data_exchange.h"
#include "platform/durable_file.h"
#include "platform/gui/dialog_controls.h"
#include "platform/gui/exchange_box.h"
#include "platform/gui/message_service.h"
#include "platform/program_folder.h"
#include "protocol/table_replies.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ztx {

namespace {

// A reply buffer that holds a whole table reply with room to spare.
constexpr int kReplyCapacity = 2048;

QString settingsNotWritten(const QString& file)
{
    return QStringLiteral("%1 could not be written.").arg(file);
}

QString withSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

} // namespace

QPointer<CDlgResolution>& lastResolutionWindow()
{
    static QPointer<CDlgResolution> window;
    return window;
}

CDlgResolution::CDlgResolution(CPendrixZTXDoc& doc, QWidget* parent) : InspectModelessWindow(parent), doc_(doc)
{
    setObjectName(controlName(IDD));
    setWindowTitle(QStringLiteral("Resolution Check"));
    for (int k = 0; k < kResolutionPointCount; ++k) {
        const int y = 7 + 16 * k;
        const QString n = QString::number(k + 1).rightJustified(2, QLatin1Char('0'));
        placeControl(new QLabel(QStringLiteral("OU") + n), this, QString(), 7, y + 2, 20, 10);
        ou_[size_t(k)] = placeControl(new QLineEdit, this, controlName(IDC_OU_FIRST + k), 29, y, 36, 12);
        placeControl(new QLabel(QStringLiteral("OD") + n), this, QString(), 75, y + 2, 20, 10);
        od_[size_t(k)] = placeControl(new QLineEdit, this, controlName(IDC_OD_FIRST + k), 97, y, 36, 12);
    }
    const struct
    {
        int id;
        const char* caption;
        void (CDlgResolution::*action)();
    } buttons[] = {
        {IDC_SEND, "Send", &CDlgResolution::OnBnClickedSend},
        {IDC_READ, "Read", &CDlgResolution::OnBnClickedRead},
        {IDC_SAVE, "Save...", &CDlgResolution::OnBnClickedSave},
        {IDC_CLOSE, "Close", &CDlgResolution::OnCancel},
    };
    int y = 7;
    for (const auto& b : buttons) {
        auto* button = placeControl(new QPushButton(QString::fromLatin1(b.caption)), this, controlName(b.id), 147, y,
                                    50, 14);
        // Enter presses no button of this window.
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, b.action);
        y += b.id == IDC_SAVE ? 110 : 20;
    }
    setFixedSize(dluRect(0, 0, 204, 170).size());
}

QPushButton* CDlgResolution::button(int id) const
{
    return findChild<QPushButton*>(controlName(id));
}

void CDlgResolution::OnInitDialog()
{
    m_settingsPath = programFile(inspectFileName(doc_.SensorType));
    m_points = readResolutionPoints(m_settingsPath);
    ShowPoints();
}

bool CDlgResolution::TakeEdits()
{
    ResolutionPoints taken = m_points;
    for (int k = 0; k < kResolutionPointCount; ++k) {
        for (QLineEdit* edit : {ou_[size_t(k)], od_[size_t(k)]}) {
            const Exchanged<int> e = exchangeInteger(edit->text());
            if (!e.ok()) {
                refuseEntry(edit, e.message);
                return false;
            }
            (edit == ou_[size_t(k)] ? taken.ou : taken.od)[size_t(k)] = *e.value;
        }
    }
    m_points = taken;
    return true;
}

void CDlgResolution::ShowPoints()
{
    for (int k = 0; k < kResolutionPointCount; ++k) {
        ou_[size_t(k)]->setText(QString::number(m_points.ou[size_t(k)]));
        od_[size_t(k)]->setText(QString::number(m_points.od[size_t(k)]));
    }
}

bool CDlgResolution::validated()
{
    if (!TakeEdits())
        return false;
    const QString failure = resolutionValidation(m_points);
    if (failure.isEmpty())
        return true;
    MessageBox(failure);
    return false;
}

void CDlgResolution::OnBnClickedSend()
{
    if (busy_ || closed() || !validated())
        return;
    const QPointer<CDlgResolution> alive(this);
    busy_ = true;
    for (int k = 0; k < kResolutionPointCount; ++k) {
        // A refused point has been reported by the link; the others still go.
        const QByteArray command = resolutionCommand(k + 1, m_points.ou[size_t(k)], m_points.od[size_t(k)]);
        if (SensorCommands* commands = doc_.neighbours().commands)
            commands->SendCommand(command, QString::fromLatin1(command));
        if (!alive || closed())
            return;
    }
    busy_ = false;
    MessageBox(QStringLiteral("送信終了しました。"));
}

void CDlgResolution::OnBnClickedRead()
{
    if (busy_ || closed())
        return;
    // The command layer is asked again after every wait: the sensor may
    // have been connected anew meanwhile.
    const auto commands = [this] { return doc_.neighbours().commands; };
    if (!commands())
        return;
    const QPointer<CDlgResolution> alive(this);
    busy_ = true;
    const auto done = [this, &alive] {
        if (alive)
            busy_ = false;
    };
    commands()->SendCommand(QByteArrayLiteral("CM2"), QStringLiteral("CM2"));
    if (!alive || closed() || !pause(kReadWaitMs))
        return;
    std::array<int, kResolutionTableEntries> table{};
    for (int k = 1; k <= 4; ++k) {
        const QByteArray command = "DP4" + QByteArray::number(k);
        QByteArray reply;
        const int got = commands() ? commands()->SendCommandMulti(command, reply, kReplyCapacity) : 0;
        if (!alive || closed())
            return;
        std::array<int, kResolutionPerReply> block{};
        if (!got || !parseResolutionReply(reply.constData(), reply.size(), &block)) {
            done();
            MessageBox(QString::fromLatin1(command) + QStringLiteral(" Failed!!"));
            return;
        }
        std::copy(block.begin(), block.end(), table.begin() + (k - 1) * kResolutionPerReply);
    }
    done();
    if (!TakeEdits())
        return;
    applyResolutionTable(m_points, table);
    ShowPoints();
    MessageBox(QStringLiteral("読み込みました"));
}

void CDlgResolution::OnBnClickedSave()
{
    if (busy_ || closed() || !validated())
        return;
    const QString folder = readResolutionSavePath(m_settingsPath, withSeparator(programFolder()));
    const QString proposed = resolutionFileName(folder, fromCp932(doc_.SensorTypeCopy.nameText()),
                                                now ? now() : QDateTime::currentDateTime());
    const QPointer<CDlgResolution> alive(this);
    busy_ = true;
    const std::optional<QString> chosen =
        chooseFile ? chooseFile(proposed)
                   : askSaveFilePath(QString(), proposed, QStringLiteral("TXT"),
                                     {QStringLiteral("テキストファイル (*.TXT)"), QStringLiteral("全てのファイル (*.*)")});
    if (!alive || closed())
        return;
    busy_ = false;
    if (!chosen)
        return;
    // A file that cannot be written keeps the folder the next Save proposes.
    if (!writeFileDurably(*chosen, resolutionFileBytes(m_points))) {
        MessageBox(QStringLiteral("保存できませんでした。"));
        return;
    }
    if (!writeResolutionSavePath(withSeparator(QFileInfo(*chosen).absolutePath()), m_settingsPath))
        MessageBox(settingsNotWritten(m_settingsPath));
    if (!alive || closed())
        return;
    MessageBox(QStringLiteral("保存しました。"));
}

void CDlgResolution::OnCancel()
{
    // An exchange still running finishes first: its commands belong together.
    if (busy_ || closed())
        return;
    // What the edits hold as integers is kept; an edit without one keeps
    // the point as it was, so the window always closes.
    for (int k = 0; k < kResolutionPointCount; ++k) {
        if (const std::optional<int> v = parseIntegerText(ou_[size_t(k)]->text()))
            m_points.ou[size_t(k)] = *v;
        if (const std::optional<int> v = parseIntegerText(od_[size_t(k)]->text()))
            m_points.od[size_t(k)] = *v;
    }
    const bool written = writeResolutionPoints(m_points, m_settingsPath);
    finishClose();
    // Closed all the same: its points are what the operator loses.
    if (!written)
        MessageBox(settingsNotWritten(m_settingsPath));
}

} // namespace ztx
