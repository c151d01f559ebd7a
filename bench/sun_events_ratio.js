// BM_SunEventsYear beside its peer, astronomy-engine's year of the same events
// (astronomy_engine_sun_year.js), in one run: rounds alternate the two, each round gives both
// CPU times (Google Benchmark's CPU column; the node process's user + system time), and the
// median of the rounds' ratios is printed with their range, as a shared machine disturbs both.
// Usage: node bench/sun_events_ratio.js BUILD/umbrograf-bench [ROUNDS]
'use strict';
const {execFileSync} = require('child_process');
const {yearOfEvents} = require('./astronomy_engine_sun_year.js');

const bench = process.argv[2];
const rounds = Number(process.argv[3] || 7);
if (!bench || !(rounds >= 1)) {
  console.error('usage: node bench/sun_events_ratio.js BUILD/umbrograf-bench [ROUNDS]');
  process.exit(2);
}

// The library's year: CPU milliseconds of one repetition.
function libraryMs() {
  const out = execFileSync(bench, ['--benchmark_filter=^BM_SunEventsYear$',
                                   '--benchmark_format=json'], {encoding: 'utf8'});
  const run = JSON.parse(out).benchmarks.find(b => b.name === 'BM_SunEventsYear');
  const perMs = {ns: 1e-6, us: 1e-3, ms: 1, s: 1e3}[run.time_unit];
  return {ms: run.cpu_time * perMs, events: run.events};
}

// astronomy-engine's year: CPU milliseconds of one pass.
function peerMs() {
  const c0 = process.cpuUsage();
  const events = yearOfEvents();
  const c = process.cpuUsage(c0);
  return {ms: (c.user + c.system) / 1e3, events};
}

const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
yearOfEvents();  // warm-up for the JIT
const ratios = [], ours = [], theirs = [];
for (let i = 0; i < rounds; ++i) {
  const a = libraryMs(), b = peerMs();
  if (a.events !== b.events) console.error(`events differ: ${a.events} and ${b.events}`);
  ours.push(a.ms);
  theirs.push(b.ms);
  ratios.push(a.ms / b.ms);
}
console.log(`BM_SunEventsYear ${median(ours).toFixed(1)} ms CPU, astronomy-engine ` +
            `${median(theirs).toFixed(1)} ms CPU (medians of ${rounds} rounds); ratio ` +
            `${median(ratios).toFixed(3)} (rounds ${Math.min(...ratios).toFixed(3)} to ` +
            `${Math.max(...ratios).toFixed(3)})`);
