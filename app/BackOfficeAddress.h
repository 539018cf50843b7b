#pragma once

#include <string>

// The back office's base address as the configured server address and port give it:
// "<address>:<port>", or the address alone when the port is empty (no ":" then).
// TODO(merge): build it with the URL helper of platform/ once that lands in this tree.
std::string backOfficeAddress(const std::string& serverAddress, const std::string& serverPort);
