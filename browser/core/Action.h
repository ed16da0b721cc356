#pragma once

// One operation of the browser's action table: a function that may not be there. Calling an
// action nobody registered does nothing and answers the empty value, so a deliverable without
// a tool, or a test without a controller, runs the rest unchanged.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

template <typename Signature> class Action;

template <typename Result, typename... Arguments> class Action<Result(Arguments...)> {
public:
    Action() = default;
    Action(std::nullptr_t) { }
    template <typename Function>
    requires(!std::is_same_v<std::decay_t<Function>,
                 Action> && std::is_invocable_r_v<Result, Function&, Arguments...>)
        Action(Function function)
        : function_(std::move(function))
    {
    }

    Result operator()(Arguments... arguments) const
    {
        if (function_)
            return function_(std::forward<Arguments>(arguments)...);
        if constexpr (!std::is_void_v<Result>)
            return Result();
    }

    // Whether someone registered it.
    explicit operator bool() const { return static_cast<bool>(function_); }

private:
    std::function<Result(Arguments...)> function_;
};
