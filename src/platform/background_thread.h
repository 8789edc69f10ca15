#pragma once

// Lowers the calling thread's priority below the program's other threads, for work that should
// take only the time they leave: a thread the user waits on keeps its pace. Nothing where the
// system cannot.
void YieldToOtherThreads();
