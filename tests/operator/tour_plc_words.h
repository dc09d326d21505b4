// The plant's side of the PLC link in a tour: the words of the fake
// companion library's shared area, written and read with ztx-plcsim (named
// by ZTX_TOUR_PLCSIM) as the plant's own PLC program writes and reads them.
#pragma once

#include <QString>

namespace tour {

class Tour;

// Word `address` set to `value` (0..65535); false with `why` when the poke failed.
bool pokePlcWord(int address, int value, QString* why);
// Word `address` as the PLC holds it now; false with `why` when it could not be read.
bool peekPlcWord(int address, int* value, QString* why);
// A text (lot or glass ID) in the words from `firstWord`, two characters a
// word, the first in the high byte, ended by a zero byte.
bool pokePlcText(int firstWord, const QString& text, QString* why);

// A step: the plant writes `value` into word `address` (named `what`); the
// write is one check.
void plcWordStep(Tour& t, const QString& what, int address, int value);
// Sensor n's window connects in Remote operation with its Trend recipe.
void waitForRemoteTrend(Tour& t, int n);

// The plant raises sensor n's measurement request word (the request words
// lie from `requestBase`, the profile's General "PlcAdr") and waits until the
// run is going with a record; or drops it and waits until the run stopped.
void requestMeasurement(Tour& t, int n, int requestBase, bool on);

} // namespace tour
