// The four commands that open the analog output settings dialogs:
//   32859 "Set analog &output conditions..." of a sensor window and
//   32858 of the main window (`CDlgAnaloOut1`);
//   32889 "Set analog &output Ver.2 conditions..." of a sensor window and
//   32890 of the main window (`CDlgAnaloOut2`).
// Each builds its dialog from the application's settings, runs it and, after
// OK, stores what the dialog confirmed (interfaces/analog_out_dialogs.h).
#pragma once

#include <QString>

#include <functional>

class CPendrixZTXDoc;
class QDialog;
class QWidget;

namespace ztx {

struct AppState;
class AnalogOutputBoards;

struct AnalogOutCommands
{
    AppState& app;
    AnalogOutputBoards& boards;
    // Runs a dialog modally; its result (1 OK).
    std::function<int(QDialog& dialog)> runModal;
    QWidget* parent = nullptr;

    // The sensor window's commands take the window's document.
    void OnAnalogOutSettingInWindow(CPendrixZTXDoc& doc);
    void OnAnalogOut2SettingInWindow(CPendrixZTXDoc& doc);
    // The main window's take the background flag from its active sensor
    // document; with none the flag is 0.
    void OnAnalogOutSetting(const CPendrixZTXDoc* activeDoc);
    void OnAnalogOut2Setting(const CPendrixZTXDoc* activeDoc);

private:
    int run(QDialog& dialog);
    // A settings file that could not be written is shown to the operator.
    void reportWrite(bool written, const QString& error);
};

// The menu texts of the four commands.
inline constexpr const char* kAnalogOutMenuText = "Set analog &output conditions...";
inline constexpr const char* kAnalogOut2MenuText = "Set analog &output Ver.2 conditions...";

} // namespace ztx
