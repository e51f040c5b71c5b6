// The library sources are taken only when every file matches its .dsc.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import crypto from 'node:crypto';
import { spawnSync } from 'node:child_process';
import { repoRoot } from './harness.mjs';

const script = path.join(repoRoot, 'scripts/web/verify-dsc.sh');
const sha = (b) => crypto.createHash('sha256').update(b).digest('hex');

function dscFor(entries) {
  return ['Format: 3.0 (quilt)', 'Source: demo', 'Checksums-Sha256:',
    ...entries.map(([sum, size, name]) => ` ${sum} ${size} ${name}`), 'Files:', ' x 1 y', ''].join('\n');
}

test('a .dsc check passes only when every listed file is there with its sum and size', () => {
  const orig = Buffer.from('the upstream tarball\n');
  const deb = Buffer.from('the packaging\n');
  const good = [[sha(orig), orig.length, 'demo.orig.tar.xz'], [sha(deb), deb.length, 'demo.debian.tar.xz']];
  const cases = [
    { name: 'all match', dsc: good, files: { 'demo.orig.tar.xz': orig, 'demo.debian.tar.xz': deb }, ok: true },
    { name: 'one byte changed', dsc: good,
      files: { 'demo.orig.tar.xz': Buffer.from('the upstream tarbalL\n'), 'demo.debian.tar.xz': deb },
      error: /demo.orig.tar.xz does not match/ },
    { name: 'a file missing', dsc: good, files: { 'demo.orig.tar.xz': orig }, error: /demo.debian.tar.xz.*missing/ },
    { name: 'no sums listed', dsc: [], files: { 'demo.orig.tar.xz': orig }, error: /lists no SHA-256 sums/ },
    { name: 'a path instead of a name', dsc: [[sha(orig), orig.length, '../demo.orig.tar.xz']],
      files: { 'demo.orig.tar.xz': orig }, error: /names a path/ },
  ];
  for (const c of cases) {
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zuvy-dsc-'));
    for (const [n, b] of Object.entries(c.files)) fs.writeFileSync(path.join(dir, n), b);
    fs.writeFileSync(path.join(dir, 'demo.dsc'), dscFor(c.dsc));
    const r = spawnSync('bash', [script, dir, 'demo.dsc'], { encoding: 'utf8' });
    if (c.ok) assert.equal(r.status, 0, `${c.name}: ${r.stderr}`);
    else {
      assert.notEqual(r.status, 0, c.name);
      assert.match(r.stderr, c.error, c.name);
    }
    fs.rmSync(dir, { recursive: true });
  }
});
