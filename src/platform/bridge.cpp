/*
 * Keeps a register of the phone's classes by name, runs their methods for the game, and sends
 * results back as JSON events.
 */
#include "platform/bridge.h"

#include <stdexcept>

#include "core/json.h"
#include "engine/base/application.h"

namespace {

// Made on first use, because classes defined at namespace scope register from their constructors,
// and the order of these across source files is not fixed.
std::map<std::string, const Bridge::Class*>& Classes() {
  static std::map<std::string, const Bridge::Class*> classes;
  return classes;
}

}  // namespace

// The register keeps a bare pointer, so the object must outlive all lookups. A later class of the
// same name takes the place of the earlier one.
Bridge::Class::Class(const std::string& name) { Classes()[name] = this; }

const Bridge::Class* Bridge::Class::Find(const std::string& name) {
  const bool reachable = Application::Get().platform == Platform::Android && Classes().contains(name);
  return reachable ? Classes()[name] : nullptr;
}

Bridge::Value Bridge::Class::Call(const std::string& method, const Arguments& arguments) const {
  const auto found = m_Methods.find(method);
  if (found == m_Methods.end()) throw std::invalid_argument("the device has no method " + method);
  return found->second(arguments);
}

void Bridge::Answer(const std::string& tag, int code, const std::string& data) {
  onAnswer()(Json{{"tag", tag}, {"code", code}, {"data", data}}.Dump());
}

Event<const std::string&>& Bridge::onAnswer() {
  static Event<const std::string&> event;
  return event;
}
