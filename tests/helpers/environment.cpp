/*
 * Changes environment variables and restores them: the first Set of a name stores its value
 * before, or nullopt when it was unset, and the destructor puts each stored value back, unsetting
 * for nullopt.
 */
#include "environment.h"

#include <cstdlib>

namespace lmtest {

namespace {

void Put(const std::string& name, const std::optional<std::string>& value) {
  if (value) {
    ::setenv(name.c_str(), value->c_str(), 1);
  } else {
    ::unsetenv(name.c_str());
  }
}

}  // namespace

cScopedEnvironment::~cScopedEnvironment() {
  for (const auto& [name, value] : saved_) Put(name, value);
}

void cScopedEnvironment::Set(const std::string& name, const std::optional<std::string>& value) {
  // Only the first change records the old value, so several Sets still restore the state from
  // before the object.
  if (!saved_.count(name)) {
    const char* before = std::getenv(name.c_str());
    saved_[name] = before ? std::optional<std::string>(before) : std::nullopt;
  }
  Put(name, value);
}

}  // namespace lmtest
