#pragma once

// Resource identifiers of orvella.exe.
#define IDI_APP_ICON 101
