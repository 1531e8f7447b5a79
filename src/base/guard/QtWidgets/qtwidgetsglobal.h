#pragma once
#error "morvane_core is GUI-free: move this code to a ui/ or linux/ folder"
