# The maker's identity, kept in one place. The home page is a placeholder under a reserved
# example domain until the maker has a real address.
set (RUMBELO_COMPANY_NAME "Velmo Soft")
set (RUMBELO_COMPANY_WEBSITE "https://www.velmo-soft.example/")
