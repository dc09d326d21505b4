// The fake board library (tools/fakeaio) in a test's own program folder: the
// drivers load it from there as they load the board maker's library, and the
// test sets the board up and reads the call log through the fake's own entry
// points of the same loaded library.
#pragma once

#include "common/temp_home.h"

#include "platform/library_loader.h"

#include <QFile>
#include <QStringList>

#include <cstdint>

class FakeBoard
{
public:
    enum class Variant
    {
        Full,
        WithoutReset,
        None
    };

    explicit FakeBoard(Variant variant = Variant::Full)
    {
        if (variant == Variant::None)
            return;
        const QString built = QString::fromUtf8(variant == Variant::Full ? ZTX_FAKEAIO_PATH : ZTX_FAKEAIO_NORESET_PATH);
        EXPECT_TRUE(QFile::link(built, home.file(QStringLiteral("libcaio.so"))));
        EXPECT_TRUE(lib_.load(home.file(QStringLiteral("libcaio.so"))));
        reset_ = lib_.resolve<void (*)()>("FakeAio_Reset");
        setType_ = lib_.resolve<void (*)(const char*)>("FakeAio_SetDeviceType");
        setInit_ = lib_.resolve<void (*)(std::int32_t)>("FakeAio_SetInitResult");
        setReset_ = lib_.resolve<void (*)(std::int32_t)>("FakeAio_SetResetResult");
        setId_ = lib_.resolve<void (*)(std::int16_t)>("FakeAio_SetBoardId");
        setInput_ = lib_.resolve<void (*)(std::int16_t, std::int16_t)>("FakeAio_SetInputLevel");
        setUnterminated_ = lib_.resolve<void (*)(std::int32_t)>("FakeAio_SetUnterminatedTexts");
        log_ = lib_.resolve<const char* (*)()>("FakeAio_CallLog");
        clear_ = lib_.resolve<void (*)()>("FakeAio_ClearLog");
        EXPECT_TRUE(reset_ && setType_ && setInit_ && setReset_ && setId_ && setInput_ && setUnterminated_ && log_
                    && clear_);
        if (reset_)
            reset_();
    }

    TempHome home;

    void setType(const char* type) { setType_(type); }
    void setInitResult(int result) { setInit_(result); }
    void setResetResult(int result) { setReset_(result); }
    void setBoardId(int id) { setId_(std::int16_t(id)); }
    void setInput(int bit, int level) { setInput_(std::int16_t(bit), std::int16_t(level)); }
    void setUnterminatedTexts(bool on) { setUnterminated_(on ? 1 : 0); }
    // Every call since the last clear, one line each.
    QStringList calls() const
    {
        return log_ ? QString::fromLatin1(log_()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    }
    // The calls that start with `prefix` ("AioSingleAo", "AioOutputDoBit 1 0").
    QStringList calls(const QString& prefix) const
    {
        QStringList out;
        for (const QString& c : calls())
            if (c.startsWith(prefix))
                out << c;
        return out;
    }
    void clear() { clear_(); }

private:
    ztx::LibraryLoader lib_;
    void (*reset_)() = nullptr;
    void (*setType_)(const char*) = nullptr;
    void (*setInit_)(std::int32_t) = nullptr;
    void (*setReset_)(std::int32_t) = nullptr;
    void (*setId_)(std::int16_t) = nullptr;
    void (*setInput_)(std::int16_t, std::int16_t) = nullptr;
    void (*setUnterminated_)(std::int32_t) = nullptr;
    const char* (*log_)() = nullptr;
    void (*clear_)() = nullptr;
};
