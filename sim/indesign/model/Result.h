#pragma once

// What a model operation answers: a value, or an error number with a message for the user.
// The numbers are the ones the host reports, so the event layer passes them on unchanged.

#include <QString>

#include <cassert>
#include <utility>
#include <variant>

namespace sim::indesign {

struct Error {
    int code = 0;
    QString message;
};

template <class T> class [[nodiscard]] Result {
public:
    Result(T value)
        : state_(std::move(value))
    {
    }
    Result(Error error)
        : state_(std::move(error))
    {
        assert(std::get<Error>(state_).code != 0);
    }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const&
    {
        assert(ok());
        return std::get<0>(state_);
    }
    T& value() &
    {
        assert(ok());
        return std::get<0>(state_);
    }
    T&& value() &&
    {
        assert(ok());
        return std::get<0>(std::move(state_));
    }
    const Error& error() const
    {
        assert(!ok());
        return std::get<Error>(state_);
    }
    int code() const { return ok() ? 0 : error().code; }

private:
    std::variant<T, Error> state_;
};

// The answer of an operation that gives back nothing but success.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(Error error)
        : error_(std::move(error))
    {
        assert(error_.code != 0);
    }

    bool ok() const { return error_.code == 0; }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return error_; }
    int code() const { return error_.code; }

private:
    Error error_;
};

} // namespace sim::indesign
