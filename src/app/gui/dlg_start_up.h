// The start-up dialog "Sensor Setting": one row per sensor 1..32 with its use
// check ("Check"), its sensor type ("Type"), its automatic start ("Start")
// and its data folder ("SaveFolder") with a browse button. OK connects the
// checked sensors in order.
#pragma once

#include "settings/program_settings.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CDlgStartUp : public QDialog
{
    Q_OBJECT
public:
    static constexpr const char* kTitle = "Sensor Setting";

    // The type combo boxes list `typeNames` (row 0 first).
    explicit CDlgStartUp(const QStringList& typeNames, QWidget* parent = nullptr);

    std::array<int, ztx::kSensorSlots> m_use{};
    std::array<int, ztx::kSensorSlots> m_type{};
    std::array<int, ztx::kSensorSlots> m_start{};
    std::array<QString, ztx::kSensorSlots> m_folder{};

    // The folder browser; tests replace it. Gets the current folder, returns
    // the chosen one or an empty text.
    std::function<QString(const QString& current)> browseFolder;

    // Members to controls and back.
    void showValues();
    void takeValues();
    void OnBrowse(int sensor);
    // The OK button: takes the values; a folder gets its closing separator.
    void OnOK();

    QCheckBox* useCheck(int n) const { return use_[size_t(n)]; }
    QComboBox* typeCombo(int n) const { return type_[size_t(n)]; }
    QCheckBox* startCheck(int n) const { return start_[size_t(n)]; }
    QLineEdit* folderEdit(int n) const { return folder_[size_t(n)]; }
    QPushButton* browseButton(int n) const { return browse_[size_t(n)]; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::array<QCheckBox*, ztx::kSensorSlots> use_{};
    std::array<QComboBox*, ztx::kSensorSlots> type_{};
    std::array<QCheckBox*, ztx::kSensorSlots> start_{};
    std::array<QLineEdit*, ztx::kSensorSlots> folder_{};
    std::array<QPushButton*, ztx::kSensorSlots> browse_{};
};
