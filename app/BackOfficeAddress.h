#pragma once

#include <string>

// The back office's base address from the configured server address ("https://host", or a bare
// host for https) and port: "<scheme>://<host>:<port>", or without ":<port>" when the port is
// empty. Built through platform::URL from checked parts: an address or port that is not a plain
// scheme, host and number gives "".
std::string backOfficeAddress(const std::string& serverAddress, const std::string& serverPort);
