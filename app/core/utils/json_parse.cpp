/*
 * Turns JSON text into an nlohmann ordered_json by recursive descent. readJson runs a JsonReader
 * over the bytes: value() looks at one character and hands over to the object, array, string, word
 * or number reader, and each moves the shared cursor m_at past what it took. A failure travels up
 * as false with its reason in m_error, and the caller gets a discarded value. Nesting is limited
 * by kMaxJsonDepth, which also bounds the recursion. Text that fails, or that stops at a NUL, is
 * scanned once more by exceedsJsonDepth to tell too deep from malformed.
 */
#include "json_parse.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace vorna {

namespace {

using Json = nlohmann::ordered_json;

// A one-pass reader that builds the same value as nlohmann's parser (key order, integers
// apart from reals, non-negative integers unsigned, the last of repeated keys winning in
// the place of the first) without its token buffer and per-character callbacks.
class JsonReader final
{
public:
    // The reader keeps bare pointers into the text, so the text must outlive it. It serves one
    // read: after a failure the cursor and the scratch stacks stay where they were.
    JsonReader(const char *begin, const char *end)
        : m_at(begin)
        , m_end(end)
    {}

    JsonReadError read(Json &out)
    {
        // A UTF-8 byte order mark is skipped, as nlohmann does.
        if (m_end - m_at >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF)
            m_at += 3;
        skipSpace();
        if (!value(out, 0))
            return m_error;
        skipSpace();
        // nlohmann takes a NUL byte outside strings for the end of the input.
        return m_at == m_end || *m_at == '\0' ? JsonReadError::none : JsonReadError::malformed;
    }

    // Whether bytes after a NUL were left unread.
    bool stoppedEarly() const { return m_at != m_end; }

private:
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative. Callers check that the offset lies before m_end.
    unsigned char byte(std::ptrdiff_t offset) const
    {
        return static_cast<unsigned char>(m_at[offset]);
    }

    // Returns false so that callers can write return fail(). Outer levels pass that false on
    // without calling fail() again, which keeps a tooDeep set further in.
    bool fail(JsonReadError error = JsonReadError::malformed)
    {
        m_error = error;
        return false;
    }

    void skipSpace()
    {
        while (m_at != m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    // The depth is the number of containers around this value. Only objects and arrays add to it,
    // so [[1]] reaches depth 2 and its number does not count.
    bool value(Json &out, int depth)
    {
        if (m_at == m_end)
            return fail();
        switch (*m_at) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            std::string text;
            if (!string(text))
                return false;
            out = std::move(text);
            return true;
        }
        case 't':
            return word("true", Json(true), out);
        case 'f':
            return word("false", Json(false), out);
        case 'n':
            return word("null", Json(nullptr), out);
        default:
            return number(out);
        }
    }

    // Just the word's own length is compared. In "truex" the word is taken and the x is left for
    // the caller, which refuses it as neither a separator nor an end.
    bool word(std::string_view text, Json literal, Json &out)
    {
        if (static_cast<std::size_t>(m_end - m_at) < text.size() ||
            std::string_view(m_at, text.size()) != text)
            return fail();
        m_at += text.size();
        out = std::move(literal);
        return true;
    }

    // Members and items are gathered on scratch stacks first, so that each object and array
    // is allocated once at its final size.
    bool object(Json &out, int depth)
    {
        // Checked before the cursor moves or anything recurses, so exactly kMaxJsonDepth nested
        // containers are accepted and one more is not.
        if (depth > kMaxJsonDepth)
            return fail(JsonReadError::tooDeep);
        ++m_at;
        skipSpace();
        // Marks where this object's members start on the stack shared with the enclosing objects.
        // In {"a":1,"b":{"c":2}} the outer mark is 0 and the inner one is 1: c sits above a, is
        // moved out and cut off again, and then b takes its slot.
        const std::size_t first = m_members.size();
        if (m_at != m_end && *m_at == '}') {
            ++m_at;
            out = Json::object();
            return true;
        }
        while (true) {
            // A comma leads back here, so a trailing one as in {"a":1,} fails on the brace where a
            // key must start.
            if (m_at == m_end || *m_at != '"')
                return fail();
            std::string key;
            if (!string(key))
                return false;
            skipSpace();
            if (m_at == m_end || *m_at != ':')
                return fail();
            ++m_at;
            skipSpace();
            Json member;
            if (!value(member, depth))
                return false;
            // Computed after the member's value has been read, because nested objects push onto
            // the same vector and may reallocate it. The search starts at this object's own mark,
            // so an equal key in an enclosing object does not match.
            const auto begin = m_members.begin() + std::ptrdiff_t(first);
            const auto found = std::find_if(
                begin, m_members.end(), [&key](const auto &entry) { return entry.first == key; });
            if (found == m_members.end())
                m_members.emplace_back(std::move(key), std::move(member));
            else
                found->second = std::move(member);
            skipSpace();
            if (m_at == m_end)
                return fail();
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != '}')
                return fail();
            ++m_at;
            out = Json::object();
            auto &members = out.get_ref<Json::object_t &>();
            members.reserve(m_members.size() - first);
            for (auto entry = m_members.begin() + std::ptrdiff_t(first); entry != m_members.end();
                 ++entry)
                members.emplace_back(std::move(entry->first), std::move(entry->second));
            // Drops this object's moved-from entries and leaves those of the enclosing objects
            // below the mark.
            m_members.resize(first);
            return true;
        }
    }

    bool array(Json &out, int depth)
    {
        if (depth > kMaxJsonDepth)
            return fail(JsonReadError::tooDeep);
        ++m_at;
        skipSpace();
        // Same scheme as in object(): items above this mark belong to this array, those below to
        // arrays still being read.
        const std::size_t first = m_items.size();
        if (m_at != m_end && *m_at == ']') {
            ++m_at;
            out = Json::array();
            return true;
        }
        while (true) {
            Json item;
            // After a comma an item is required. In [1,] value() meets the bracket, passes it to
            // number() and fails there.
            if (!value(item, depth))
                return false;
            m_items.push_back(std::move(item));
            skipSpace();
            if (m_at == m_end)
                return fail();
            if (*m_at == ',') {
                ++m_at;
                skipSpace();
                continue;
            }
            if (*m_at != ']')
                return fail();
            ++m_at;
            out = Json::array();
            auto &items = out.get_ref<Json::array_t &>();
            items.reserve(m_items.size() - first);
            std::move(m_items.begin() + std::ptrdiff_t(first), m_items.end(),
                      std::back_inserter(items));
            m_items.resize(first);
            return true;
        }
    }

    // Four hexadecimal digits after "\u"; -1 when they are not.
    int hex4()
    {
        if (m_end - m_at < 4)
            return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = m_at[i];
            // Each digit shifts the earlier ones up by four bits: 00e9 runs through 0, 0, 0xE and
            // ends as 0xE9.
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= c - '0';
            else if (c >= 'a' && c <= 'f')
                code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code |= c - 'A' + 10;
            else
                return -1;
        }
        m_at += 4;
        return code;
    }

    // Splits the code point into six-bit groups behind a lead byte that tells the length. U+20AC
    // takes three bytes: E2 82 AC. Callers pass no surrogates, as escape() has refused or combined
    // them before.
    static void appendUtf8(std::string &text, char32_t code)
    {
        if (code < 0x80) {
            text.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (code >> 6)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (code >> 12)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (code >> 18)));
            text.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    bool escape(std::string &text)
    {
        if (m_at == m_end)
            return fail();
        const char c = *m_at++;
        switch (c) {
        case '"':
        case '\\':
        case '/':
            text.push_back(c);
            return true;
        case 'b':
            text.push_back('\b');
            return true;
        case 'f':
            text.push_back('\f');
            return true;
        case 'n':
            text.push_back('\n');
            return true;
        case 'r':
            text.push_back('\r');
            return true;
        case 't':
            text.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            return fail();
        }
        const int first = hex4();
        if (first < 0)
            return fail();
        if (first >= 0xDC00 && first <= 0xDFFF)
            return fail();  // a low surrogate alone
        if (first < 0xD800 || first > 0xDBFF) {
            appendUtf8(text, static_cast<char32_t>(first));
            return true;
        }
        if (m_end - m_at < 2 || m_at[0] != '\\' || m_at[1] != 'u')
            return fail();
        m_at += 2;
        const int second = hex4();
        // The -1 of a failed hex4() is below 0xDC00 and is refused here too.
        if (second < 0xDC00 || second > 0xDFFF)
            return fail();
        appendUtf8(text, 0x10000 + ((static_cast<char32_t>(first) - 0xD800) << 10) +
                             (static_cast<char32_t>(second) - 0xDC00));
        return true;
    }

    // One UTF-8 sequence of two to four bytes starting at m_at, as RFC 3629 allows it.
    bool utf8Sequence(std::string &text)
    {
        const unsigned char lead = byte(0);
        int length = 0;
        // Bounds for the second byte, narrowed below for four lead bytes. E0 and F0 would
        // otherwise admit overlong forms, ED the surrogates (ED A0 80 would be U+D800), and F4
        // code points above U+10FFFF.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            // Stray continuation bytes, C0 and C1, which could only start overlong forms, and
            // leads above F4.
            return fail();
        }
        // Must come before the reads of byte(1) and beyond, which do no bounds check of their own.
        if (m_end - m_at < length)
            return fail();
        const unsigned char second = byte(1);
        if (second < low || second > high)
            return fail();
        for (int i = 2; i < length; ++i) {
            if ((byte(i) & 0xC0) != 0x80)
                return fail();
        }
        text.append(m_at, static_cast<std::size_t>(length));
        m_at += length;
        return true;
    }

    // The string starting at the opening quote under m_at.
    bool string(std::string &text)
    {
        ++m_at;
        while (true) {
            // Plain ASCII is copied a whole run at a time. The run stops at a quote, a backslash,
            // a control character or a non-ASCII byte, and the code below decides which of them it
            // was.
            const char *run = m_at;
            while (m_at != m_end) {
                const auto c = static_cast<unsigned char>(*m_at);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80)
                    break;
                ++m_at;
            }
            text.append(run, static_cast<std::size_t>(m_at - run));
            if (m_at == m_end)
                return fail();
            const auto c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                ++m_at;
                return true;
            }
            // Raw control characters, a NUL among them, must be written as escapes inside a
            // string.
            if (c < 0x20)
                return fail();
            if (c == '\\') {
                ++m_at;
                if (!escape(text))
                    return false;
            } else if (!utf8Sequence(text)) {
                return false;
            }
        }
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    // Checks the JSON grammar first and converts afterwards, since from_chars is laxer and would
    // take 01. value() sends any character it does not know here, so this is also where stray ones
    // are refused.
    bool number(Json &out)
    {
        const char *start = m_at;
        const bool negative = *m_at == '-';
        if (negative)
            ++m_at;
        if (m_at == m_end || !isDigit(*m_at))
            return fail();
        // A leading zero stands alone: for 01 the number ends after the 0 and the caller refuses
        // the 1.
        if (*m_at == '0')
            ++m_at;
        else
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        bool real = false;
        if (m_at != m_end && *m_at == '.') {
            real = true;
            ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                return fail();
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        if (m_at != m_end && (*m_at == 'e' || *m_at == 'E')) {
            real = true;
            ++m_at;
            if (m_at != m_end && (*m_at == '+' || *m_at == '-'))
                ++m_at;
            if (m_at == m_end || !isDigit(*m_at))
                return fail();
            while (m_at != m_end && isDigit(*m_at))
                ++m_at;
        }
        // The spelling decides the type: 1 is unsigned, -1 signed, and 1.0 and 1e2 are reals.
        // 18446744073709551615 still fits the unsigned type, while one more falls through and
        // becomes a real.
        if (!real) {
            if (negative) {
                std::int64_t integer = 0;
                if (std::from_chars(start, m_at, integer).ec == std::errc()) {
                    out = Json(static_cast<Json::number_integer_t>(integer));
                    return true;
                }
            } else {
                std::uint64_t integer = 0;
                if (std::from_chars(start, m_at, integer).ec == std::errc()) {
                    out = Json(static_cast<Json::number_unsigned_t>(integer));
                    return true;
                }
            }
            // Out of range: a real, as nlohmann reads it.
        }
        double real64 = 0;
        // On a range error from_chars leaves the result untouched, without telling overflow from
        // underflow. The fallback does: 1e400 becomes infinity and is refused below, 1e-400
        // becomes a zero and is kept.
        if (std::from_chars(start, m_at, real64).ec != std::errc())
            real64 = outOfRangeReal(start, m_at);
        // Infinity is no JSON number: nlohmann refuses it as an overflow.
        if (!std::isfinite(real64))
            return fail();
        out = Json(real64);
        return true;
    }

    // What strtod gives for a real beyond the range of a double: infinity or a zero.
    static double outOfRangeReal(const char *begin, const char *end)
    {
        // strtod needs a terminating NUL, which the slice of the input lacks.
        std::string text(begin, end);
        // strtod reads the decimal point of the C library's current locale.
        const char point = *std::localeconv()->decimal_point;
        std::replace(text.begin(), text.end(), '.', point);
        return std::strtod(text.c_str(), nullptr);
    }

    const char *m_at;
    const char *m_end;
    JsonReadError m_error = JsonReadError::malformed;
    // Scratch stacks shared by all nesting levels; a container that succeeds cuts its stack back
    // to the size it found.
    std::vector<std::pair<std::string, Json>> m_members;
    std::vector<Json> m_items;
};

}  // namespace

// Counts open brackets outside strings without checking that they pair up, so it gives an answer
// for broken text as well. It stops at the first bracket beyond the limit.
bool exceedsJsonDepth(QByteArrayView text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > kMaxJsonDepth)
                return true;
            break;
        case ']':
        case '}':
            // A surplus closing bracket is ignored; going negative would let later nesting pass
            // the limit uncounted.
            if (depth > 0)
                --depth;
            break;
        default:
            break;
        }
    }
    return false;
}

// Well-formed text without a NUL is read in one pass; the bracket scan is extra work for the other
// cases. error may be null.
nlohmann::ordered_json readJson(QByteArrayView text, JsonReadError *error)
{
    Json value;
    JsonReader reader(text.data(), text.data() + text.size());
    JsonReadError result = reader.read(value);
    // Text that is not JSON, or has more after a NUL, is judged too deep by its brackets.
    if ((result == JsonReadError::malformed || reader.stoppedEarly()) && exceedsJsonDepth(text))
        result = JsonReadError::tooDeep;
    if (error)
        *error = result;
    // Discarded differs from null: the text null is valid and gives a null value, so callers test
    // is_discarded().
    if (result != JsonReadError::none)
        return Json(Json::value_t::discarded);
    return value;
}

nlohmann::ordered_json parseJson(QByteArrayView text)
{
    return readJson(text, nullptr);
}

}  // namespace vorna
