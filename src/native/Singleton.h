// The single instance of a plain service object of the native library (the senders and cloud
// clients): made on first use, dropped by ResetInstance so that the next use makes a new one
// that reads its settings again (tests, a host starting again).
#pragma once

#include <memory>

namespace native {

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!instance_) instance_ = std::make_unique<T>();
        return *instance_;
    }
    static void ResetInstance() { instance_.reset(); }

protected:
    // The instance when one exists, without making one.
    static T* ExistingInstance() { return instance_.get(); }

private:
    static inline std::unique_ptr<T> instance_;
};

}  // namespace native
