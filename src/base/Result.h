/*
 * Carries either a result or an error message back to the caller. The general form holds one of
 * the two in a variant; the void form holds only an optional message, whose absence means success.
 * Test ok() first: value() is for success and error() for failure.
 */
#pragma once

#include <QString>

#include <optional>
#include <utility>
#include <variant>

namespace morvane {

// An error as a value: the caller decides what to show.
struct Error {
    QString message;
};

template <typename T>
class Result {
public:
    // Both constructors are implicit, so a function can return a plain T or an Error directly.
    Result(T value) : data_(std::move(value)) {}
    Result(Error error) : data_(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(data_); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return std::get<T>(data_); }
    T &value() & { return std::get<T>(data_); }
    // Moves the value out of an expiring result, which lets move-only types such as
    // std::unique_ptr leave it.
    T &&value() && { return std::get<T>(std::move(data_)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }
    const QString &error() const { return std::get<Error>(data_).message; }

private:
    std::variant<T, Error> data_;
};

template <>
class Result<void> {
public:
    Result() = default;
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const QString &error() const { return *error_; }

private:
    std::optional<QString> error_;
};

using Status = Result<void>;

} // namespace morvane
