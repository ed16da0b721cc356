#pragma once

// One object for a whole test program: made and installed before its first test runs,
// destroyed after its last. For what must exist before any test asks (GIO reads the desktop
// entries once, at its first question).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace testsupport {

template <typename T> class ProgramWide {
public:
    // Registers the program-wide environment; a static object, so that it is in place before
    // the tests run.
    explicit ProgramWide(std::function<void(T&)> install)
    {
        ::testing::AddGlobalTestEnvironment(new Environment(*this, std::move(install)));
    }

    const T& get() const
    {
        if (!object_)
            throw std::logic_error("the program-wide fixture is not installed");
        return *object_;
    }

private:
    class Environment final : public ::testing::Environment {
    public:
        Environment(ProgramWide& owner, std::function<void(T&)> install)
            : owner_(owner)
            , install_(std::move(install))
        {
        }
        void SetUp() override
        {
            owner_.object_ = std::make_unique<T>();
            install_(*owner_.object_);
        }
        void TearDown() override { owner_.object_.reset(); }

    private:
        ProgramWide& owner_;
        std::function<void(T&)> install_;
    };

    std::unique_ptr<T> object_;
};

} // namespace testsupport
