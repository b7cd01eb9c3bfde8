#pragma once

#include <string>

/// What the computer under the game offers in place of a phone's services.
namespace Desktop {

/// Opens the user's mail program with a new message.
void ComposeMail(const std::string& to, const std::string& subject, const std::string& body);
/// The user's language, as "en-US".
std::string Language();

}  // namespace Desktop
