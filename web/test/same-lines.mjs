// Compares two JSON-lines files (a native run's and the browser build's) line by line.
// Everything must be the same except numbers, which may differ by a few units in the last
// place of a float: the two builds share the code but not the maths library, and glibc's
// and musl's atan2, asin and friends round a handful of results the other way (an
// enemy's yaw read back from its quaternion, for one). Positions, frames and everything
// a player sees are compared exactly, as text.
//
//   node same-lines.mjs NATIVE WEB      exit 0 when they agree; prints where they differ
import { readFileSync } from 'node:fs';

// Four units in the last place of a float near the larger value.
const FLOAT_STEPS = 4;
const close = (a, b) => a === b || Math.abs(a - b) <= FLOAT_STEPS * Math.pow(2, -23) * Math.max(Math.abs(a), Math.abs(b));

function same(a, b) {
  if (typeof a === 'number' && typeof b === 'number') return close(a, b);
  if (Array.isArray(a) || Array.isArray(b)) {
    return Array.isArray(a) && Array.isArray(b) && a.length === b.length && a.every((v, i) => same(v, b[i]));
  }
  if (a && b && typeof a === 'object' && typeof b === 'object') {
    const keys = Object.keys(a);
    return keys.join() === Object.keys(b).join() && keys.every((k) => same(a[k], b[k]));
  }
  return a === b;
}

const [nativeFile, webFile] = process.argv.slice(2);
const nativeLines = readFileSync(nativeFile, 'utf8').split('\n');
const webLines = readFileSync(webFile, 'utf8').split('\n');
let rounded = 0;
let problem = nativeLines.length === webLines.length ? '' : `${nativeLines.length} lines against ${webLines.length}`;
for (let i = 0; !problem && i < nativeLines.length; ++i) {
  if (nativeLines[i] === webLines[i]) continue;
  let agree = false;
  try {
    agree = same(JSON.parse(nativeLines[i]), JSON.parse(webLines[i]));
  } catch {
    agree = false;
  }
  if (!agree) problem = `line ${i + 1}:\n< ${nativeLines[i]}\n> ${webLines[i]}`;
  else ++rounded;
}
if (problem) {
  console.log(`${webFile} differs from ${nativeFile} at ${problem}`);
  process.exit(1);
}
if (rounded > 0) console.log(`${rounded} line(s) of ${webFile} agree only to within ${FLOAT_STEPS} float steps`);
