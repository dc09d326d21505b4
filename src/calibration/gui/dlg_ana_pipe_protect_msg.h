// `CDlgAnaPipeProtectMsg` (271): the window a sensor window shows while
// masses of its protection table are over their warning level, or, in its
// stop form, once their measurement integral has stopped the run. It is
// sized by its rows and deletes itself when it closes.
#pragma once

#include "datafiles/data_file_document.h"

#include <QDialog>
#include <QFont>
#include <QStringList>

#include <array>
#include <vector>

class QPushButton;

namespace ztx {

struct GasNameTable;

class CDlgAnaPipeProtectMsg : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgAnaPipeProtectMsg(QWidget* parent = nullptr);

    // The rows (1..20) of `table` the window names, and its form.
    void setRows(const std::vector<int>& rows, bool stop, const std::array<AnalyserProtectionRow, 20>& table,
                 const GasNameTable* names, int sensorNo);
    // Centred over `over`.
    void centreOver(const QWidget* over);

    bool stopForm() const { return stop_; }
    qint32 rowBits() const { return rowBits_; }
    // One line height of the window's font.
    int lineHeight() const;
    QStringList massLines() const { return massLines_; }
    QPushButton* okButton() const { return ok_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void layOut();

    QFont font_;
    bool stop_ = false;
    qint32 rowBits_ = 0;
    QStringList massLines_;
    QPushButton* ok_;
};

} // namespace ztx
