#include "app/BackOfficeAddress.h"

std::string backOfficeAddress(const std::string& serverAddress, const std::string& serverPort)
{
    if (serverPort.empty()) return serverAddress;
    return serverAddress + ":" + serverPort;
}
