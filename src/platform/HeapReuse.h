#pragma once

// How the program's heap treats the memory a view lets go. By default glibc gives a freed
// block of a few megabytes straight back to the system and hands back the top of the heap once
// it is free, so the next click on the same view takes all of it again, page fault by page
// fault: a fifth of a month's detailed summary went there. Set once at the start, before any
// other thread runs (ProgramStart).
namespace HeapReuse {

// Blocks of up to 32 MB come from the heap and the heap keeps up to 32 MB free at its top:
// what one click freed, the next click finds ready. Bigger lists still map their own memory,
// and a long list's end gives everything back (malloc_trim), as before. Keeping more at each
// thread's heap top raised a big list's peak by up to 130 MB for no gain on a month. The main
// thread has a heap of its own and every other thread shares a second one.
void keepFreedMemory();

} // namespace HeapReuse
