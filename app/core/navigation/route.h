#pragma once

#include <QString>

#include <optional>
#include <type_traits>

namespace vorna {

// The extra of a route whose page takes none.
struct NoExtra final
{
};

// The result of a route whose page is popped without a value.
struct NoResult final
{
};

// A route of the table: its path ("/" + page class name), the type of the extra its page is
// built from and the type of the value the page is popped with. An extra std::optional<T>
// is a T that a caller may leave out. Routes are declared once, in a *_routes.h file:
//
//     inline constexpr Route<std::optional<bool>> kLanguageRoute{"/LanguagePage"};
template <typename Extra = NoExtra, typename Result = NoResult> class Route final
{
public:
    using ExtraType = Extra;
    using ResultType = Result;

    explicit constexpr Route(const char *path)
        : m_path(path)
    {}

    QString path() const { return QString::fromLatin1(m_path); }

private:
    const char *m_path;
};

namespace route_detail {

template <typename Extra> struct ExtraValue
{
    using Type = Extra;
    static constexpr bool mayBeAbsent = std::is_same_v<Extra, NoExtra>;
};

template <typename T> struct ExtraValue<std::optional<T>>
{
    using Type = T;
    static constexpr bool mayBeAbsent = true;
};

}  // namespace route_detail

// The type a caller passes as the extra of a route of Extra (T for std::optional<T>).
template <typename Extra> using ExtraValueOf = typename route_detail::ExtraValue<Extra>::Type;

// Whether a route of Extra opens without an extra.
template <typename Extra>
inline constexpr bool kExtraMayBeAbsent = route_detail::ExtraValue<Extra>::mayBeAbsent;

// Whether Given may be passed as the extra of a route of Extra: exactly its type, or the
// optional itself for a route whose extra may be absent.
template <typename Given, typename Extra>
concept ExtraFor = std::is_same_v<std::decay_t<Given>, ExtraValueOf<Extra>> ||
    (kExtraMayBeAbsent<Extra> &&std::is_same_v<std::decay_t<Given>, Extra>);

// What pushing a route of Result completes with: nothing for NoResult, else the value the
// page was popped with, none when it was popped without one.
template <typename Result>
using PushResult =
    std::conditional_t<std::is_same_v<Result, NoResult>, void, std::optional<Result>>;

}  // namespace vorna
