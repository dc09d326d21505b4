// The small boxes of the sensor unit maintenance: the confirmation
// (`CDlgFsmMaintOc`), the result (`CDlgFsmMaintO`), the progress of an
// offset adjustment with its Cancel (`CDlgFsmMaintC`), the wait box without
// buttons (`CDlgFsmMaint`) and the sixteen status readings (`CDlgStateConf`).
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

#include <array>

class QLabel;

namespace ztx {

class CDlgSensUnitMaint;

// What the four 235 x 81 boxes share: the placeholder caption and one
// centred text, both replaced before the box shows.
class MaintBox : public QDialog
{
    Q_OBJECT

public:
    MaintBox(int templateId, QWidget* parent);
    void setMessage(const QString& caption, const QString& text);
    QString text() const;

protected:
    QLabel* text_;
};

// 354: OK, Cancel and the close box; modal.
class CDlgFsmMaintOc : public MaintBox
{
    Q_OBJECT

public:
    explicit CDlgFsmMaintOc(QWidget* parent = nullptr);
};

// 355: OK only; Esc does not close it; modal.
class CDlgFsmMaintO : public MaintBox
{
    Q_OBJECT

public:
    explicit CDlgFsmMaintO(QWidget* parent = nullptr);
    void reject() override {}
};

// 356: the progress of an offset adjustment. Its Cancel (and close box)
// stops the adjustment of its maintenance window; OK does nothing.
class CDlgFsmMaintC : public MaintBox
{
    Q_OBJECT

public:
    CDlgFsmMaintC(CDlgSensUnitMaint* window, QWidget* parent);
    void SetMessage(const QString& caption, const QString& text, int timerId, int sensorNo);
    int timerId() const { return timerId_; }
    void accept() override {}
    void reject() override;

private:
    QPointer<CDlgSensUnitMaint> window_;
    int timerId_ = 0;
    int sensorNo_ = 0;
};

// 358: the wait box of the mass-number table initialisation: no buttons,
// no close box, and neither Enter nor Esc closes it.
class CDlgFsmMaint : public MaintBox
{
    Q_OBJECT

public:
    explicit CDlgFsmMaint(QWidget* parent = nullptr);
    void SetMessage(const QString& caption, const QString& text) { setMessage(caption, text); }
    void accept() override {}
    void reject() override {}

protected:
    void closeEvent(QCloseEvent* event) override;
};

// 357 "Status Check": AD00..AD15 in four columns of four; OK, Esc closes.
class CDlgStateConf : public QDialog
{
    Q_OBJECT

public:
    explicit CDlgStateConf(QWidget* parent = nullptr);
    std::array<QString, 16> m_values;
    int m_sensorNo = 0;
    void OnInitDialog();
    QString valueText(int k) const;

private:
    std::array<QLabel*, 16> values_{};
    std::array<QLabel*, 16> labels_{};
};

} // namespace ztx
