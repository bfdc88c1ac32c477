#pragma once
// A hub's area file is tens of megabytes, and the editor reads and takes it
// apart again after every edit. Memory it frees is kept for the next look
// rather than handed back to the system and mapped afresh page by page,
// which costs more than the reading itself.

namespace FreedMemory {

// Call once, before the first window opens.
void KeepForReuse();

}  // namespace FreedMemory
