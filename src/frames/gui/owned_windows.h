// The modeless windows a sensor window owns whose own classes come with
// other parts (the He sensitivity calibration state): until then each is a
// plain window with the title and the lines its frame gives it, made
// through the frame's factory so a test can see what was asked.
#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;

namespace ztx {

enum class OwnedWindowKind
{
    SemAdjState, // CDlgSemAdjStat
};

class OwnedWindowStandIn : public QDialog
{
public:
    OwnedWindowStandIn(OwnedWindowKind kind, const QString& title, QWidget* parent);

    OwnedWindowKind kind() const { return kind_; }
    void setLines(const QStringList& lines);
    QStringList lines() const { return lines_; }
    void reject() override;

private:
    OwnedWindowKind kind_;
    QLabel* text_;
    QStringList lines_;
};

// The frame's factory: a new window of that kind over `parent`.
using OwnedWindowFactory = std::function<OwnedWindowStandIn*(OwnedWindowKind kind, const QString& title, QWidget* parent)>;
OwnedWindowStandIn* makeOwnedWindow(OwnedWindowKind kind, const QString& title, QWidget* parent);

} // namespace ztx
