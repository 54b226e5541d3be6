// The player's data kept in this browser (IndexedDB): the my-pet library, the text of
// an imported mypet.ini around the library section, and custom species (spetdata.ini).
// Nothing here is ever sent anywhere.

const DB_NAME = 'zorvane';
const DB_VERSION = 1;
let dbPromise = null;

function open() {
  if (!dbPromise) {
    dbPromise = new Promise((resolve, reject) => {
      const req = indexedDB.open(DB_NAME, DB_VERSION);
      req.onupgradeneeded = () => {
        const db = req.result;
        if (!db.objectStoreNames.contains('pets')) db.createObjectStore('pets', { keyPath: 'id', autoIncrement: true });
        if (!db.objectStoreNames.contains('files')) db.createObjectStore('files', { keyPath: 'name' });
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
  }
  return dbPromise;
}

function done(tx) {
  return new Promise((resolve, reject) => {
    tx.oncomplete = () => resolve();
    tx.onerror = () => reject(tx.error);
    tx.onabort = () => reject(tx.error || new Error('aborted'));
  });
}

function request(req) {
  return new Promise((resolve, reject) => {
    req.onsuccess = () => resolve(req.result);
    req.onerror = () => reject(req.error);
  });
}

/** Library entries in their order: [{ id, order, value }]. */
export async function listPets() {
  const db = await open();
  const all = await request(db.transaction('pets').objectStore('pets').getAll());
  return all.sort((a, b) => a.order - b.order || a.id - b.id);
}

export async function addPet(value) {
  const db = await open();
  const pets = await listPets();
  const order = pets.length ? pets[pets.length - 1].order + 1 : 1;
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').add({ order, value: String(value) });
  await done(tx);
}

export async function putPet(pet) {
  const db = await open();
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').put({ id: pet.id, order: pet.order, value: String(pet.value) });
  await done(tx);
}

export async function deletePet(id) {
  const db = await open();
  const tx = db.transaction('pets', 'readwrite');
  tx.objectStore('pets').delete(id);
  await done(tx);
}

/** Replaces the whole library in one transaction (an import): all or nothing. */
export async function replacePets(values, file) {
  const db = await open();
  const tx = db.transaction(['pets', 'files'], 'readwrite');
  const pets = tx.objectStore('pets');
  pets.clear();
  values.forEach((value, i) => pets.add({ order: i + 1, value: String(value) }));
  if (file) tx.objectStore('files').put({ name: 'mypet.ini', ...file });
  await done(tx);
}

export async function getFile(name) {
  const db = await open();
  return (await request(db.transaction('files').objectStore('files').get(name))) || null;
}

export async function putFile(name, data) {
  const db = await open();
  const tx = db.transaction('files', 'readwrite');
  tx.objectStore('files').put({ name, ...data });
  await done(tx);
}
