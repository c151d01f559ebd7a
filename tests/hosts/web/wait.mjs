// Waiting for what a check reads: the browser tests read the page only once the action
// they check has had its effect, never after a fixed pause.

// Reads `read()` (possibly async) until `ok(value)` holds or `limitMs` have passed, every
// `everyMs`; returns the last value read, so that the check that follows judges it and
// shows what it saw. The limit only ends a wait that would never succeed.
export async function settle(read, ok, limitMs = 20000, everyMs = 20) {
  const start = Date.now();
  for (;;) {
    const value = await read();
    if (ok(value) || Date.now() - start >= limitMs) return value;
    await new Promise((r) => setTimeout(r, everyMs));
  }
}
