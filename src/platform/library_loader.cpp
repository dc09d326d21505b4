#include "platform/library_loader.h"

namespace ztx {

bool LibraryLoader::load(const QString& nameOrPath)
{
    if (library_.isLoaded())
        library_.unload();
    name_ = nameOrPath;
    return load();
}

bool LibraryLoader::load()
{
    if (library_.isLoaded() && status_ != Status::NotLoaded)
        return true;
    missing_.clear();
    if (name_.isEmpty()) {
        status_ = Status::LibraryMissing;
        error_ = QStringLiteral("No library is named in the settings");
        return false;
    }
    QStringList candidates{name_};
    if (name_.endsWith(QLatin1String(".dll"), Qt::CaseInsensitive))
        candidates.append(name_.chopped(4));

    QString firstReason;
    for (const QString& candidate : candidates) {
        library_.setFileName(candidate);
        if (library_.load()) {
            status_ = Status::Loaded;
            error_.clear();
            return true;
        }
        if (firstReason.isEmpty())
            firstReason = library_.errorString();
    }
    status_ = Status::LibraryMissing;
    error_ = QStringLiteral("The library \"%1\" could not be loaded: %2").arg(name_, firstReason);
    return false;
}

bool LibraryLoader::unload()
{
    missing_.clear();
    error_.clear();
    status_ = Status::NotLoaded;
    return !library_.isLoaded() || library_.unload();
}

QString LibraryLoader::fileName() const
{
    return library_.isLoaded() ? library_.fileName() : name_;
}

QFunctionPointer LibraryLoader::resolveRaw(const char* symbol)
{
    if (!isLoaded() && !load())
        return nullptr;
    if (const QFunctionPointer fn = symbol && *symbol ? library_.resolve(symbol) : nullptr)
        return fn;
    const QString name = QString::fromLatin1(symbol ? symbol : "");
    if (!missing_.contains(name))
        missing_.append(name);
    status_ = Status::SymbolMissing;
    error_ = QStringLiteral("The entry point \"%1\" was not found in the library \"%2\"").arg(name, name_);
    return nullptr;
}

} // namespace ztx
