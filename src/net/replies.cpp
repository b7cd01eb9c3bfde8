/*
 * Wraps the string messages of NetworkManager so that callers send and receive Json, with the text
 * decoded anew for each listener.
 */
#include "net/replies.h"

#include "net/network_manager.h"

void SendToServer(int id, const Json& body) { NetworkManager::instance().SendStringMessage(id, body.Dump()); }

void ListenToServer(int id, Action<const Json&> listener, const Ref<Living>& owner) {
  NetworkManager::instance().AddStringEvent(
      id, [listener](int, const std::string& text) { listener(JsonExtensions::DecodeJson(text)); }, owner);
}

// The plus turns the enumerator into a plain int before a Json is made of it.
bool Succeeded(const Json& reply) { return reply["Code"] == Json(+NetworkCode::SuccessCode); }
