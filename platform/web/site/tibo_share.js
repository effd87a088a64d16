// Level files in a page's address, for either page (loaded first): `#level=` and the file's bytes,
// deflated with the zlib wrapper (whose checksum catches a link cut short or mangled) and written
// in base64url. editor.html#level=... edits the level, index.html#level=... plays it.
'use strict';

(function () {
  const Prefix = '#level=';
  // Browsers and the programs that carry links take addresses of a few tens of kilobytes.
  const LargestCompressedBytes = 64 * 1024;
  // More than any level file holds; a link that inflates beyond it is refused unread.
  const LargestLevelBytes = 16 * 1024 * 1024;

  function toBase64Url(bytes) {
    let binary = '';
    for (let at = 0; at < bytes.length; at += 0x8000) {
      binary += String.fromCharCode(...bytes.subarray(at, at + 0x8000));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) throw new Error('the link holds characters of no level');
    const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    return Uint8Array.from(binary, (character) => character.charCodeAt(0));
  }

  async function readAll(stream, largest) {
    const reader = stream.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > largest) {
        reader.cancel().catch(() => {});
        throw new Error('the link holds more than a level file');
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  const through = (bytes, transform, largest = Infinity) =>
    readAll(new Blob([bytes]).stream().pipeThrough(transform), largest);

  // Answers {address, compressedBytes}, or {tooLong: true, compressedBytes} for a level that
  // no browser would take as a link.
  async function linkOf(bytes) {
    const compressed = await through(bytes, new CompressionStream('deflate'));
    if (compressed.length > LargestCompressedBytes) {
      return {tooLong: true, compressedBytes: compressed.length};
    }
    return {address: Prefix + toBase64Url(compressed), compressedBytes: compressed.length};
  }

  // The bytes of the level in the address `hash`; throws for a link that holds none.
  async function levelOf(hash) {
    const compressed = fromBase64Url(hash.slice(Prefix.length));
    try {
      return await through(compressed, new DecompressionStream('deflate'), LargestLevelBytes);
    } catch (error) {
      if (error instanceof TypeError) throw new Error('the link is cut short or mangled');
      throw error;
    }
  }

  window.tiboShare = {
    LargestCompressedBytes,
    holdsLevel: (hash) => hash.startsWith(Prefix),
    linkOf,
    levelOf,
  };
})();
