#pragma once

#include "core/json.h"
#include "engine/base/delegate.h"
#include "net/protocol.h"

/// The server link for messages whose bodies are JSON tables.

void SendToServer(int id, const Json& body);
/// The listener gets null for a body that is no table. It is dropped with its `owner`.
void ListenToServer(int id, Action<const Json&> listener, const Ref<Living>& owner = nullptr);
bool Succeeded(const Json& reply);
