// Libraries loaded at run time by the names in the settings (the analog
// output boards, the PLC shared-memory link). A missing library or entry
// point is a status the caller reports, never a crash: the program runs on
// without the link.
#pragma once

#include <QFunctionPointer>
#include <QLibrary>
#include <QString>
#include <QStringList>

#include <type_traits>

namespace ztx {

class LibraryLoader
{
public:
    enum class Status
    {
        NotLoaded,      // nothing asked yet, or unloaded
        Loaded,         // the library and every entry point asked for so far are there
        LibraryMissing, // the library could not be loaded
        SymbolMissing,  // loaded, but at least one entry point asked for is not in it
    };

    LibraryLoader() = default;
    // Only names the library; load() loads it.
    explicit LibraryLoader(QString nameOrPath) : name_(std::move(nameOrPath)) {}
    LibraryLoader(const LibraryLoader&) = delete;
    LibraryLoader& operator=(const LibraryLoader&) = delete;
    // Does not unload: entry points handed out stay callable.
    ~LibraryLoader() = default;

    // Loads the named library: a path, or a name the dynamic loader searches
    // for; "lib" and ".so" are tried around it, and a Windows name such as
    // "caio.dll" is also tried without its ".dll". False with the status
    // LibraryMissing and a text naming the library and the reason.
    bool load();
    bool load(const QString& nameOrPath);
    bool unload();
    bool isLoaded() const { return library_.isLoaded(); }

    // The entry point as a typed function pointer, or nullptr (status
    // SymbolMissing, the symbol added to missingSymbols()) when it is not there.
    // Loads the library first when needed.
    template <typename Fn>
    Fn resolve(const char* symbol)
    {
        static_assert(std::is_pointer_v<Fn> && std::is_function_v<std::remove_pointer_t<Fn>>,
                      "resolve into a function pointer type");
        return reinterpret_cast<Fn>(resolveRaw(symbol));
    }
    // The same into `out`, for a row of entry points checked once at the end.
    template <typename Fn>
    bool resolve(const char* symbol, Fn& out)
    {
        out = resolve<Fn>(symbol);
        return out != nullptr;
    }

    Status status() const { return status_; }
    // The reason of the last failure; empty while Loaded.
    QString errorString() const { return error_; }
    QStringList missingSymbols() const { return missing_; }
    // The name given, or the file actually loaded.
    QString fileName() const;

private:
    QFunctionPointer resolveRaw(const char* symbol);

    QString name_;
    QLibrary library_;
    Status status_ = Status::NotLoaded;
    QString error_;
    QStringList missing_;
};

} // namespace ztx
