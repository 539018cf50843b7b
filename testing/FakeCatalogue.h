#pragma once

#include "demo/DemoCatalogue.h"
#include "demo/DemoXml.h"

namespace qvtest {

// The demo back office's generated catalogue, as the tests name it.
using FakeCatalogueSizes = demo::DemoCatalogueSizes;
using FakeItemKind = demo::DemoItemKind;
using FakeItem = demo::DemoItem;
using FakeCatalogue = demo::DemoCatalogue;
using demo::xmlEscaped;

}  // namespace qvtest
