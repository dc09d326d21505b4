// `CDlgOrigIpAddSet` (template 359 "Variable IP Address Setting"): the four
// octets of one sensor's variable address; `CDlgPlcDm` (template 283 "PLC DM
// Address"): the base of the PLC request words.
#pragma once

#include <QDialog>
#include <QtGlobal>

#include <array>

class QLabel;
class QLineEdit;

namespace ztx {

class CDlgOrigIpAddSet : public QDialog
{
public:
    static constexpr int IDD = 359;
    static constexpr int IDC_OCTET1 = 1769; // .. 1772
    static constexpr int IDC_CAPTION = 1773;
    static constexpr int IDC_DEFAULT = 1029;

    explicit CDlgOrigIpAddSet(QWidget* parent = nullptr);

    int m_SensorNo = 0;
    std::array<quint8, 4> m_Octet{};
    quint32 m_Result = 0; // host byte order, after OK

    bool OnInitDialog();
    // The sensor's default address: last octet sensor number + 10.
    void OnDefaultAddress();
    // Each octet an integer 0..255 (a refused one keeps the dialog open).
    void OnOK();
    void accept() override { OnOK(); }

private:
    void toControls();
    std::array<QLineEdit*, 4> edits_{};
    QLabel* caption_;
};

class CDlgPlcDm : public QDialog
{
public:
    static constexpr int IDD = 283;
    static constexpr int IDC_BASE = 1626;
    static constexpr int kLow = 0;
    static constexpr int kHigh = 19500;

    explicit CDlgPlcDm(QWidget* parent = nullptr);

    qint32 m_Base = 0;

    bool OnInitDialog();
    void OnOK();
    void accept() override { OnOK(); }

private:
    QLineEdit* edit_;
};

} // namespace ztx
