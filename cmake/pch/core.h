// Headers nearly every unit of the tree includes, compiled once per target
// (a precompiled header): the build spends most of its time parsing them.
// Only headers of the toolkit and the standard library belong here, never the
// tree's own, so that a change of ours rebuilds what it should.
#pragma once
#ifdef __cplusplus
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>
#endif
