// Environment variables changed for one test: each one set or removed through it gets its old
// value (or its absence) back when the object goes.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace lmtest {

class cScopedEnvironment {
 public:
  cScopedEnvironment() = default;
  ~cScopedEnvironment();
  cScopedEnvironment(const cScopedEnvironment&) = delete;
  cScopedEnvironment& operator=(const cScopedEnvironment&) = delete;

  // Sets the variable, or removes it for nullopt.
  void Set(const std::string& name, const std::optional<std::string>& value);

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace lmtest
