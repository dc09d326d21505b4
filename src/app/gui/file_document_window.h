// The window of a data file opened as a document, until the sensor window
// of the frames takes its place: titled with the document's title, with the
// child message and the boxes of a sensor window. Closing it closes the
// document.
#pragma once

#include "app/gui/connect_sensor.h"

#include <functional>

class CPendrixZTXDoc;
class QCloseEvent;

namespace ztx {

class FileDocumentWindow : public SensorWindowStandIn
{
public:
    FileDocumentWindow(const CPendrixZTXDoc& doc, QWidget* parent, std::function<void()> onClose);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> onClose_;
};

} // namespace ztx
