#pragma once

#include <QLocale>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Hands out a fuzzer's bytes as the values a target needs, and gives zeros
// once they run out.
class FuzzInput
{
public:
    FuzzInput(const std::uint8_t *data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    double anyDouble()
    {
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits = bits << 8 | byte();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

    // Up to `maxChars` UTF-16 code units, any of them, lone surrogates included.
    QString text(std::size_t maxChars = 24)
    {
        const std::size_t length = byte() % (maxChars + 1);
        QString result;
        for (std::size_t i = 0; i < length; ++i) {
            const std::uint8_t kind = byte();
            // Mostly characters that numbers are made of, so the reader gets deep.
            static const char16_t common[] = u"0123456789.,-+eE  \u00A0\u202F\u2212'\u2019"
                                             u"\u0660\u0665\u06F1\u0967\u066B\u066C\u200E\u061C";
            if (kind < 192)
                result += QChar(common[kind % (std::size(common) - 1)]);
            else
                result += QChar(char16_t(byte() << 8 | byte()));
        }
        return result;
    }

    QLocale locale()
    {
        static const QLocale locales[] = {
            QLocale::c(),      QLocale(u"en_US"), QLocale(u"de_DE"), QLocale(u"de_CH"),
            QLocale(u"fr_FR"), QLocale(u"ru_RU"), QLocale(u"es_ES"), QLocale(u"ar_EG"),
            QLocale(u"fa_IR"), QLocale(u"hi_IN"), QLocale(u"he_IL"), QLocale(u"mr_IN"),
        };
        return locales[byte() % std::size(locales)];
    }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// A broken promise: libFuzzer keeps the input that led here.
#define FUZZ_ASSERT(condition)                                                                     \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                   \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
